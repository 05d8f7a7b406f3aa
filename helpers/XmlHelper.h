#pragma once
// XML texts and typed objects kept as XML files.
//
// Texts come from the network (the resource server's lists), so parsing goes
// through the core's hardened loader: bounded size and depth, no document
// type, no entities beyond the predefined ones. Typed objects are read and
// written through XmlSerializer<T>, which a type provides by specialising it:
//     static constexpr const char* RootName;
//     static std::shared_ptr<T> Read(const Tessil::NodeQuery::INodeReader& root);
//     static void Write(const T& obj, Tessil::NodeQuery::XmlNodeWriter& writer);
#include <filesystem>
#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "framework/core/base/IOException.h"
#include "framework/core/base/String.h"
#include "framework/core/codecs/XmlNodeReader.h"
#include "framework/core/codecs/XmlNodeWriter.h"
#include "framework/core/environment/Logs.h"

namespace Varnik::Helpers {

template <class T>
struct XmlSerializer;

class XmlHelper {
public:
    // The parsed document; XmlLoadException (the parser's message) for text
    // that is malformed or refused by the limits.
    static std::shared_ptr<pugi::xml_document> readXmlFromText(std::string_view xmlText);

    // The object of the file, none for a missing file (logged) or an empty document.
    template <class T>
    static std::shared_ptr<T> ReadXml(const std::string& fullFileName);

    // Writes the object to the file, creating its folder when missing.
    template <class T>
    static void writeXml(const T& obj, const std::string& fullFileName);

private:
    static std::shared_ptr<pugi::xml_document> LoadDocumentFile(const std::string& fullFileName, bool& exists);
    static void CreateFolderOf(const std::string& fullFileName);
};

template <class T>
std::shared_ptr<T> XmlHelper::ReadXml(const std::string& fullFileName) {
    bool exists = false;
    std::shared_ptr<pugi::xml_document> doc = LoadDocumentFile(fullFileName, exists);
    if (!exists) {
        Tessil::Logs::LogInfo(Tessil::LogMessage(" File Not Exists: " + fullFileName));
        return nullptr;
    }
    if (!doc) return nullptr;
    Tessil::NodeQuery::XmlNodeReader root(doc->document_element(), doc);
    return XmlSerializer<T>::Read(root);
}

template <class T>
void XmlHelper::writeXml(const T& obj, const std::string& fullFileName) {
    CreateFolderOf(fullFileName);
    Tessil::NodeQuery::XmlNodeWriter writer(XmlSerializer<T>::RootName, true);
    XmlSerializer<T>::Write(obj, writer);
    writer.SaveToFile(fullFileName);
}

}  // namespace Varnik::Helpers
