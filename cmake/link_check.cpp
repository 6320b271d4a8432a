// The main of a link check: the library under check is linked whole beside it, with nothing above it.
int main()
{
    return 0;
}
