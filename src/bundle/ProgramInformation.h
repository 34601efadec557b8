#pragma once

#include "ApplicationBundle.h"
#include "InfoDictionary.h"
#include "VeskVersioning.h"

#include <string>

namespace voltaro {

// Where the maker is reached (the program takes them from MakerAddresses.h and the
// environment).
struct MakerContact {
    // The update server's base address, ending in "/": the update document lies beneath it.
    std::string updateBaseAddress;
    // The address the About window writes to.
    std::string supportMailAddress;
    // The maker's web site.
    std::string webSiteAddress;
};

// What the About window and the update check read about the running program: its bundle, for
// the resources they look up (the interface description, the version history); the bundle's
// information dictionary and build information; and where the maker is reached. Making it
// reads Info.plist, the strings file and VeskVersionInfo, so it is made the first time one of
// them is needed (the first About), never at launch, and then handed to both. The bundle
// must outlive it.
class ProgramInformation {
public:
    ProgramInformation(const ApplicationBundle& bundle, MakerContact contact)
        : m_bundle(bundle), m_infoDictionary(bundle), m_versioning(bundle), m_contact(std::move(contact)) {}
    // The bundle is kept by reference: a temporary one would be gone before the first lookup.
    ProgramInformation(const ApplicationBundle&& bundle, MakerContact contact) = delete;

    const ApplicationBundle& bundle() const { return m_bundle; }
    const InfoDictionary& infoDictionary() const { return m_infoDictionary; }
    const VeskVersioning& versioning() const { return m_versioning; }
    const std::string& updateBaseAddress() const { return m_contact.updateBaseAddress; }
    const std::string& supportMailAddress() const { return m_contact.supportMailAddress; }
    const std::string& webSiteAddress() const { return m_contact.webSiteAddress; }

private:
    const ApplicationBundle& m_bundle;
    InfoDictionary m_infoDictionary;
    VeskVersioning m_versioning;
    MakerContact m_contact;
};

} // namespace voltaro
