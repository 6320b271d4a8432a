// The program's help book: the embedded pages are written once into a private temporary folder and
// shown with wxHtmlHelpController.
#pragma once

#include <memory>
#include <string>

class wxConfigBase;
class wxHtmlHelpController;

class CAppHelp {
public:
    // config: where the help window keeps its size and place (the program's profile); may be null.
    explicit CAppHelp(wxConfigBase* config = nullptr);
    ~CAppHelp();
    CAppHelp(const CAppHelp&) = delete;
    CAppHelp& operator=(const CAppHelp&) = delete;

    // Shows the book's default topic; false when the book cannot be had.
    bool ShowHelp();
    // Writes the book out and loads it (done by ShowHelp on first use).
    bool LoadBook();

    wxHtmlHelpController* GetController() const { return m_controller.get(); }
    const std::string& GetFolder() const { return m_folder; }

private:
    wxConfigBase* m_config;
    std::string m_folder;
    std::unique_ptr<wxHtmlHelpController> m_controller;
    bool m_loaded = false;
};
