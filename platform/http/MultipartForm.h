#pragma once
// The parts of a multipart/form-data body: text fields and file parts whose bytes are held here.

#include <string>
#include <utility>
#include <vector>

namespace platform {

struct MultipartForm {
    struct Part {
        std::string name;
        std::string data;         // the field's text or the file's bytes
        std::string fileName;     // empty for a text field
        std::string contentType;  // empty for a text field
        bool isFile = false;
    };

    MultipartForm& AddField(std::string name, std::string value) {
        parts.push_back({std::move(name), std::move(value), {}, {}, false});
        return *this;
    }
    MultipartForm& AddFile(std::string name, std::string bytes, std::string fileName,
                           std::string contentType) {
        parts.push_back(
            {std::move(name), std::move(bytes), std::move(fileName), std::move(contentType), true});
        return *this;
    }

    std::vector<Part> parts;
};

}  // namespace platform
