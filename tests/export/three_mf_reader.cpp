/*
 * Loads a 3MF package from memory through lib3mf's C interface and flattens it into plain vectors
 * and numbers that can be compared with a solid. ReadThreeMf creates the model and its reader,
 * parses the buffer, then passes the model to ReadMesh and ReadBaseMaterials, which append to the
 * one ThreeMfContent it returns. lib3mf reports failure by result codes, which Check turns into
 * exceptions; a triangle without a base material is the exception and becomes a marker value. Each
 * lib3mf object sits in a Handle, so a throw half way through still releases what was opened.
 */
#include "export/three_mf_reader.h"

#include <Model/COM/NMR_DLLInterfaces.h>

#include <stdexcept>
#include <string>

namespace {

// One lib3mf object, released with its owner.
class Handle {
public:
    Handle() = default;
    ~Handle() {
        if (instance_ != nullptr) NMR::lib3mf_release(instance_);
    }
    // A copy would hold the same pointer, and both destructors would release it.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    NMR::PLib3MFBase* Get() const { return instance_; }
    // The slot a lib3mf call writes its new object into. An object already held is not released
    // first, so each Handle is filled once.
    NMR::PLib3MFBase** Out() { return &instance_; }

private:
    NMR::PLib3MFBase* instance_ = nullptr;
};

// The instance is the object the failed call was made on, since lib3mf is asked there for its last
// error. With null, or when no message can be had, the exception names only the step, as in
// "lib3mf: creating a model failed".
void Check(LIB3MFRESULT result, NMR::PLib3MFBase* instance, const char* step) {
    if (result == LIB3MF_OK) return;
    DWORD code = 0;
    LPCSTR message = nullptr;
    std::string reason = std::string("lib3mf: ") + step + " failed";
    if (instance != nullptr && NMR::lib3mf_getlasterror(instance, &code, &message) == LIB3MF_OK &&
        message != nullptr)
        reason += std::string(": ") + message;
    throw std::runtime_error(reason);
}

// Red goes in the top byte and alpha in the lowest: 200, 200, 200 with alpha 255 gives 0xC8C8C8FF.
// Each channel is widened before its shift, so a red of 128 or more does not run into the sign bit
// of an int.
std::uint32_t Packed(const NMR::MODELMESHCOLOR_SRGB& c) {
    return std::uint32_t{c.m_Red} << 24 | std::uint32_t{c.m_Green} << 16 |
           std::uint32_t{c.m_Blue} << 8 | c.m_Alpha;
}

// The first and only mesh object of the model.
void ReadMesh(NMR::PLib3MFBase* model, ThreeMfContent& content) {
    Handle objects;
    Check(NMR::lib3mf_model_getmeshobjects(model, objects.Out()), model, "listing the meshes");
    // The iterator starts before the first entry, so it has to be moved once before the current
    // one can be fetched.
    BOOL found = 0;
    Check(NMR::lib3mf_resourceiterator_movenext(objects.Get(), &found), objects.Get(), "moving");
    if (!found) throw std::runtime_error("lib3mf: no mesh object");
    Handle mesh;
    Check(NMR::lib3mf_resourceiterator_getcurrent(objects.Get(), mesh.Out()), objects.Get(),
          "getting the mesh");

    DWORD vertexCount = 0, triangleCount = 0;
    Check(NMR::lib3mf_meshobject_getvertexcount(mesh.Get(), &vertexCount), mesh.Get(), "counting");
    Check(NMR::lib3mf_meshobject_gettrianglecount(mesh.Get(), &triangleCount), mesh.Get(),
          "counting");
    // lib3mf fills buffers the caller provides, so they are sized from the counts just read.
    std::vector<NMR::MODELMESHVERTEX> vertices(vertexCount);
    std::vector<NMR::MODELMESHTRIANGLE> triangles(triangleCount);
    Check(NMR::lib3mf_meshobject_getvertices(mesh.Get(), vertices.data(), vertexCount, nullptr),
          mesh.Get(), "getting the vertices");
    Check(NMR::lib3mf_meshobject_gettriangleindices(mesh.Get(), triangles.data(), triangleCount,
                                                    nullptr),
          mesh.Get(), "getting the triangles");
    for (const auto& v : vertices)
        content.vertices.push_back({v.m_fPosition[0], v.m_fPosition[1], v.m_fPosition[2]});
    for (const auto& t : triangles)
        content.triangles.push_back({t.m_nIndices[0], t.m_nIndices[1], t.m_nIndices[2]});

    Handle properties;
    Check(NMR::lib3mf_meshobject_createpropertyhandler(mesh.Get(), properties.Out()), mesh.Get(),
          "reading the colours");
    // One entry is added per triangle, in index order, so cornerColours[i] belongs to
    // triangles[i], corner by corner.
    for (DWORD i = 0; i < triangleCount; ++i) {
        NMR::MODELMESH_TRIANGLECOLOR_SRGB colours{};
        Check(NMR::lib3mf_propertyhandler_getcolor(properties.Get(), i, &colours), properties.Get(),
              "reading a colour");
        content.cornerColours.push_back({Packed(colours.m_Colors[0]), Packed(colours.m_Colors[1]),
                                         Packed(colours.m_Colors[2])});
    }
    // No Check here: a failed lookup and a group of 0 both count as a triangle without a material.
    // Only the index is kept, not the group, so it can be matched with baseNames only when the
    // triangle uses the group ReadBaseMaterials reads.
    for (DWORD i = 0; i < triangleCount; ++i) {
        DWORD group = 0, index = 0;
        const bool named = NMR::lib3mf_propertyhandler_getbasematerial(properties.Get(), i, &group,
                                                                       &index) == LIB3MF_OK &&
                           group != 0;
        content.triangleBases.push_back(named ? index : ThreeMfContent::kNoBase);
    }
    Handle defaults;
    Check(NMR::lib3mf_object_createdefaultpropertyhandler(mesh.Get(), defaults.Out()), mesh.Get(),
          "reading the default colour");
    NMR::MODELMESHCOLOR_SRGB fallback{};
    Check(NMR::lib3mf_defaultpropertyhandler_getcolor(defaults.Get(), 0, &fallback), defaults.Get(),
          "reading the default colour");
    content.defaultColour = Packed(fallback);
}

// The model's first base material group, if it has one.
void ReadBaseMaterials(NMR::PLib3MFBase* model, ThreeMfContent& content) {
    Handle groups;
    Check(NMR::lib3mf_model_getbasematerials(model, groups.Out()), model, "listing materials");
    BOOL found = 0;
    Check(NMR::lib3mf_resourceiterator_movenext(groups.Get(), &found), groups.Get(), "moving");
    // Unlike a missing mesh, missing materials are no error; both lists just stay empty.
    if (!found) return;
    Handle group;
    Check(NMR::lib3mf_resourceiterator_getcurrent(groups.Get(), group.Out()), groups.Get(),
          "getting the materials");
    DWORD count = 0;
    Check(NMR::lib3mf_basematerial_getcount(group.Get(), &count), group.Get(), "counting");
    for (DWORD i = 0; i < count; ++i) {
        // The first call has no buffer and only asks for the length in bytes. That length leaves
        // out the closing zero, so the buffer gets one byte more and is cut back afterwards: a
        // 20-byte name is read into 21 bytes and resized to 20.
        ULONG needed = 0;
        Check(NMR::lib3mf_basematerial_getnameutf8(group.Get(), i, nullptr, 0, &needed),
              group.Get(), "reading a name");
        std::string name(needed + 1, '\0');
        Check(NMR::lib3mf_basematerial_getnameutf8(group.Get(), i, name.data(),
                                                   static_cast<ULONG>(name.size()), &needed),
              group.Get(), "reading a name");
        name.resize(needed);
        content.baseNames.push_back(name);
        BYTE r = 0, g = 0, b = 0, a = 0;
        Check(NMR::lib3mf_basematerial_getdisplaycolor(group.Get(), i, &r, &g, &b, &a), group.Get(),
              "reading a colour");
        content.baseColours.push_back(std::uint32_t{r} << 24 | std::uint32_t{g} << 16 |
                                      std::uint32_t{b} << 8 | a);
    }
}

}  // namespace

ThreeMfContent ReadThreeMf(std::vector<std::uint8_t> package) {
    // Declared before the reader, so the reader is released first.
    Handle model;
    Check(NMR::lib3mf_createmodel(model.Out()), nullptr, "creating a model");
    Handle reader;
    Check(NMR::lib3mf_model_queryreader(model.Get(), "3mf", reader.Out()), model.Get(),
          "creating the reader");
    Check(NMR::lib3mf_reader_readfrombuffer(reader.Get(), package.data(), package.size()),
          reader.Get(), "reading the package");
    ThreeMfContent content;
    Check(NMR::lib3mf_reader_getwarningcount(reader.Get(), &content.warnings), reader.Get(),
          "counting warnings");
    DWORD unit = 0;
    Check(NMR::lib3mf_model_getunit(model.Get(), &unit), model.Get(), "reading the unit");
    content.millimetres = unit == NMR::MODELUNIT_MILLIMETER;
    ReadMesh(model.Get(), content);
    ReadBaseMaterials(model.Get(), content);
    return content;
}

// lib3mf 1.8 leaves some of libzip's entry buffers behind for every package
// it reads (160 bytes an entry). The leak check's fast stacks end in libzip,
// so the whole library is set aside here; our own use of it stays checked by
// the command-line tests and the fuzz target, which export 3MF files too.
extern "C" const char* __lsan_default_suppressions() { return "leak:libzip.so\n"; }
