// Summary types: the factory, its arrays, the manager and the handles.
#include <gtest/gtest.h>

#include "tests/support/test_names.h"

#include "model/summary_type.h"

namespace {

// The ids asked for and the ids the made type reports are separate fields because they can differ:
// asking for structure 7 yields a type that reports -1 for both.
struct TypeCase {
    int structureId, topicId;
    const wchar_t* name;
    const wchar_t* serviceName;
    int madeStructure, madeTopic;
};

class SummaryTypeByIdTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(SummaryTypeByIdTest, MakesTheCombinedStructureTopicOrUnknownType)
{
    const TypeCase& c = GetParam();
    const auto type = CSummaryTypeImpl::NewSummaryTypeById(c.structureId, c.topicId);
    // This factory returns an object even for ids that fit nothing, such as -5 and 99. The
    // assertion is fatal because the lines below dereference the pointer.
    ASSERT_NE(nullptr, type);
    std::wstring name, serviceName;
    // The variables start at 0, so an expected -1 can only come from a getter that really wrote
    // its result.
    int id = 0, structure = 0, topic = 0;
    EXPECT_TRUE(type->GetName(name));
    EXPECT_TRUE(type->GetServiceName(serviceName));
    EXPECT_TRUE(type->GetId(id));
    EXPECT_TRUE(type->GetStructureId(structure));
    EXPECT_TRUE(type->GetTopicId(topic));
    EXPECT_EQ(c.name, name);
    EXPECT_EQ(c.serviceName, serviceName);
    // The type's own id is -1 in each row, known or unknown, so the structure and topic ids are
    // what tells types apart.
    EXPECT_EQ(-1, id);
    EXPECT_EQ(c.madeStructure, structure);
    EXPECT_EQ(c.madeTopic, topic);
    EXPECT_FALSE(type->GetFlag());
}

// Two valid ids join both names with ", ". An id of -1 means "not given" and leaves the other name
// alone. An id out of range makes the whole type unknown and is not dropped: structure 4 with
// topic 0 does not fall back to the topic. The unknown type's service name is "autodetect",
// whereas topic 0 contributes "unknown" to a joined one.
INSTANTIATE_TEST_SUITE_P(Cases, SummaryTypeByIdTest,
                         ::testing::Values(TypeCase{2, 5, L"Scientific, Auto", L"researchpaper, auto", 2, 5},
                                           TypeCase{0, 0, L"General, General", L"general, unknown", 0, 0},
                                           TypeCase{3, 20, L"News Article, Entertainment",
                                                    L"newsarticle, entertainment", 3, 20},
                                           TypeCase{-1, 18, L"ITechnology", L"it", -1, 18},
                                           TypeCase{3, -1, L"News Article", L"newsarticle", 3, -1},
                                           TypeCase{7, -1, L"Unknown", L"autodetect", -1, -1},
                                           TypeCase{-1, -1, L"Unknown", L"autodetect", -1, -1},
                                           TypeCase{4, 0, L"Unknown", L"autodetect", -1, -1},
                                           TypeCase{0, 21, L"Unknown", L"autodetect", -1, -1},
                                           TypeCase{-5, 99, L"Unknown", L"autodetect", -1, -1}),
                         [](const ::testing::TestParamInfo<TypeCase>& info) {
                             return "Structure" + TestNames::FromNumber(info.param.structureId) + "Topic" +
                                    TestNames::FromNumber(info.param.topicId);
                         });

// Unlike NewSummaryTypeById, these factories answer an id out of range with a null pointer, so
// callers must check. Structures run from 0 to 3 and topics from 0 to 20; the refused values lie
// just outside.
TEST(SummaryTypeImpl, RangeCheckedFactoriesRefuseIdsOutOfRange)
{
    EXPECT_NE(nullptr, CSummaryTypeImpl::NewSummaryTypeWithStructureId(0));
    EXPECT_NE(nullptr, CSummaryTypeImpl::NewSummaryTypeWithTopicId(0));
    EXPECT_EQ(nullptr, CSummaryTypeImpl::NewSummaryTypeWithStructureId(4));
    EXPECT_EQ(nullptr, CSummaryTypeImpl::NewSummaryTypeWithTopicId(-1));
    EXPECT_EQ(nullptr, CSummaryTypeImpl::NewSummaryTypeWithStructureIdAndTopicId(0, 21));
}

TEST(SummaryTypeArray, ListsEveryValidPairStructureMajor)
{
    const auto all = CSummaryTypeArrayImpl::NewSummaryTypesArray();
    int count = 0;
    ASSERT_TRUE(all->GetCount(count));
    // Four structures times 21 topics make 84 pairs. A pair's index is structure * 21 + topic, so
    // 83 is structure 3 with topic 20, and 21 is the first pair of structure 1.
    EXPECT_EQ(84, count);
    ISummaryType* type = nullptr;
    int structure = 0, topic = 0;
    ASSERT_TRUE(all->GetAt(83, type));
    type->GetStructureId(structure);
    type->GetTopicId(topic);
    EXPECT_EQ(3, structure);
    EXPECT_EQ(20, topic);
    ASSERT_TRUE(all->GetAt(21, type));
    type->GetStructureId(structure);
    EXPECT_EQ(1, structure);
    for (int index : {-1, 84}) {
        // Starts as a copy of a valid pointer, so the check can tell that a refused index leaves
        // the output argument as it was.
        ISummaryType* untouched = type;
        EXPECT_FALSE(all->GetAt(index, untouched));
        EXPECT_EQ(type, untouched);
    }

    const auto structures = CSummaryTypeArrayImpl::NewStructuresArray();
    const auto topics = CSummaryTypeArrayImpl::NewTopicsArray();
    structures->GetCount(count);
    EXPECT_EQ(4, count);
    topics->GetCount(count);
    EXPECT_EQ(21, count);
    std::wstring name;
    ASSERT_TRUE(topics->GetAt(18, type));
    type->GetName(name);
    EXPECT_EQ(L"ITechnology", name);
    type->GetStructureId(structure);
    // Types in the topics array carry no structure and report -1 for it.
    EXPECT_EQ(-1, structure);

    CSummaryTypeArrayImpl empty;
    // An array that was never filled answers false here instead of reporting a count of zero.
    EXPECT_FALSE(empty.GetCount(count));
}

TEST(SummaryTypeManager, KeepsWhatItHandsOut)
{
    ISummaryTypeManager* manager = CSummaryType::GetTypeManager();
    ISummaryType* first = nullptr;
    ISummaryType* again = nullptr;
    ISummaryType* unknown = nullptr;
    ASSERT_TRUE(manager->GetSummaryTypeWithStructureIdAndTopicId(1, 2, first));
    ASSERT_TRUE(manager->GetSummaryTypeWithStructureIdAndTopicId(1, 2, again));
    // Comparing pointers, not names, shows that the manager gives back the same object for the
    // same pair and does not build another.
    EXPECT_EQ(first, again);
    ASSERT_TRUE(manager->GetSummaryTypeWithStructureIdAndTopicId(-1, -1, unknown));
    // Here again still points to the type for 1 and 2. The out-of-range pair must overwrite it
    // with the one unknown type that -1 and -1 gave.
    ASSERT_TRUE(manager->GetSummaryTypeWithStructureIdAndTopicId(9, 9, again));
    EXPECT_EQ(unknown, again);
    ISummaryTypeArray* topics = nullptr;
    ISummaryTypeArray* topicsAgain = nullptr;
    ASSERT_TRUE(manager->GetTopicTypes(topics));
    ASSERT_TRUE(manager->GetTopicTypes(topicsAgain));
    EXPECT_EQ(topics, topicsAgain);
}

TEST(SummaryTypeHandle, EveryHandleIsTheOneGenericType)
{
    CSummaryType::Initialize();
    CSummaryType* a = CSummaryType::GetSummaryTypeWithStructureIdAndTopicId(1, 2);
    CSummaryType* b = CSummaryType::GetSummaryTypeWithStructureIdAndTopicId(3, 4);
    ASSERT_NE(nullptr, a);
    // Different ids lead to the same handle, so neither the pointer nor its ids tell which pair
    // was asked for. The handle reports 0 and 0, and IsUnknown is false even when it came from
    // GetUnknownSummaryType.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, CSummaryType::GetUnknownSummaryType());
    EXPECT_EQ(a, CSummaryType::GetGeneralSummaryType());
    EXPECT_EQ(L"Generic", a->GetName());
    EXPECT_EQ(L"", a->GetServiceName());
    EXPECT_EQ(0, a->GetStructureId());
    EXPECT_EQ(0, a->GetTopicId());
    EXPECT_TRUE(a->IsEqual(*b));
    EXPECT_FALSE(a->IsUnknown());
    // An ordering must not place a value before itself, and both handles are the same object.
    EXPECT_FALSE(*a < *b);

    const CSummaryType::HandleArray* all = CSummaryType::GetSummaryTypes();
    ASSERT_NE(nullptr, all);
    // The list has one entry for each of the 84 pairs, although its front entry is the same
    // generic handle.
    EXPECT_EQ(84u, all->size());
    EXPECT_EQ(all, CSummaryType::GetSummaryTypes());
    EXPECT_EQ(a, all->front());
    EXPECT_EQ(21u, CSummaryType::GetTopicTypes()->size());
    EXPECT_EQ(4u, CSummaryType::GetStructureTypes()->size());
    EXPECT_EQ(nullptr, CSummaryType::ConvertToCSummaryType(nullptr));

    CSummaryType::Uninitialize();
    // Handles can be had again after Uninitialize without another Initialize. The test asks for a
    // new pointer and does not touch a, b or all from before.
    CSummaryType* fresh = CSummaryType::GetSummaryTypeWithStructureIdAndTopicId(2, 2);
    ASSERT_NE(nullptr, fresh);
    EXPECT_EQ(L"Generic", fresh->GetName());
    EXPECT_EQ(84u, CSummaryType::GetSummaryTypes()->size());
    // Removes the shared handles that the calls above created again, so that they do not carry
    // over into other tests.
    CSummaryType::Uninitialize();
}

TEST(Utf8Helpers, ConvertWellFormedTextAndRefuseTheRest)
{
    std::string utf8 = "kept";
    // The rocket lies outside the basic plane: it takes four bytes in UTF-8, and two units where
    // wchar_t has 16 bits.
    EXPECT_TRUE(NsGlobal::WideCharToUTF8(L"Zürich 🚀", utf8));
    EXPECT_EQ("Zürich \xF0\x9F\x9A\x80", utf8);
    // A lone surrogate is not a character and has no valid UTF-8 form. The refusal must also leave
    // the earlier output in place.
    EXPECT_FALSE(NsGlobal::WideCharToUTF8(std::wstring(1, static_cast<wchar_t>(0xD800)), utf8));
    EXPECT_EQ("Zürich \xF0\x9F\x9A\x80", utf8);

    std::wstring text = L"kept";
    EXPECT_TRUE(NsGlobal::UTF8toBSTR("Zürich \xF0\x9F\x9A\x80", text));
    EXPECT_EQ(L"Zürich 🚀", text);
    // In turn: a two-byte sequence cut short, an overlong form, an encoded surrogate, a value
    // above U+10FFFF and a stray continuation byte. The last follows a valid letter, so it also
    // shows that no partly converted text reaches the output.
    for (const char* bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF5\x80\x80\x80", "a\x80"}) {
        std::wstring out = L"kept";
        EXPECT_FALSE(NsGlobal::UTF8toBSTR(bad, out)) << bad;
        EXPECT_EQ(L"kept", out);
    }
}

}  // namespace
