#pragma once
// Lets the ending's animation events play sounds: an event "Play" with a relative effect path plays
// it on the general effect source.

#include <string>

#include "engine/core/Component.h"

namespace roadmend {

class EndingSFX : public engine::Component {
  public:
    static constexpr const char* TYPE_NAME = "EndingSFX";

    EndingSFX();

    void Play(const std::string& path);

    // Makes the type known to prefab documents (the ending's driver figure carries it).
    static void Register();
};

}  // namespace roadmend
