/*
 * Loads XML documents from text or file and prepares the folder a file is written to.
 */
#include "helpers/XmlHelper.h"

#include <system_error>

namespace Varnik::Helpers {

namespace fs = std::filesystem;

std::shared_ptr<pugi::xml_document> XmlHelper::readXmlFromText(std::string_view xmlText) {
    return Tessil::NodeQuery::XmlNodeReader::LoadXml(xmlText);
}

std::shared_ptr<pugi::xml_document> XmlHelper::LoadDocumentFile(const std::string& fullFileName, bool& exists) {
    std::error_code ec;
    // The error_code form reports a failed lookup as false instead of throwing; a directory counts
    // as missing too.
    exists = fs::is_regular_file(fullFileName, ec);
    if (!exists) return nullptr;
    // A file with nothing but white space is an empty document: no object.
    const auto size = fs::file_size(fullFileName, ec);
    // Only a file within the loader's limit is read here; a larger one, or one of unknown size,
    // goes to LoadFile.
    if (!ec && size <= Tessil::NodeQuery::XmlNodeReader::MaxDocumentBytes) {
        std::ifstream in(fullFileName, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string content = text.str();
        // exists stays true, so ReadXml does not log an empty file as missing.
        if (content.find_first_not_of(" \t\r\n") == std::string::npos) return nullptr;
        return Tessil::NodeQuery::XmlNodeReader::LoadXml(content);
    }
    return Tessil::NodeQuery::XmlNodeReader::LoadFile(fullFileName);
}

void XmlHelper::CreateFolderOf(const std::string& fullFileName) {
    const std::size_t slash = fullFileName.rfind('/');
    // Without a folder part, or directly under the root, there is nothing to create.
    if (slash == std::string::npos || slash == 0) return;
    const std::string folder = fullFileName.substr(0, slash);
    if (!fs::is_directory(folder)) fs::create_directories(folder);
}

}  // namespace Varnik::Helpers
