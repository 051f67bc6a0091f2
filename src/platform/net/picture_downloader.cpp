#include "picture_downloader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/json_file.h"
#include "platform/graphics/image_decoder.h"
#include "platform/graphics/texture.h"

namespace engine {

namespace {

// A number within [low, high], or a problem line and the default.
template <class T>
void readNumber(const nlohmann::json& root, const char* key, double low, double high, double scale, T& out,
                std::vector<std::string>& problems, const std::string& label) {
    // An absent key leaves `out` at its default and is no problem.
    const auto it = root.find(key);
    if (it == root.end()) return;
    // The type is tested first because get<double>() throws on a string. The range applies to the
    // value as written, before scaling: for "timeoutSeconds", 2.5 becomes 2500 ms, while 0 is
    // below 0.1, gets a problem line and leaves the default.
    if (!it->is_number() || it->get<double>() < low || it->get<double>() > high) {
        problems.push_back(label + ": \"" + key + "\" must be a number from " + nlohmann::json(low).dump() + " to " +
                           nlohmann::json(high).dump() + ", got " + it->dump());
        return;
    }
    // The cast drops any fraction: a "maxPictureSide" of 100.7 becomes 100.
    out = static_cast<T>(it->get<double>() * scale);
}

}  // namespace

DownloadConfig loadDownloadConfig(const std::filesystem::path& file, std::vector<std::string>& outProblems) {
    DownloadConfig config;
    const std::string label = "data/config/" + file.filename().string();
    const JsonFile read = readJsonFile(file, label);
    if (read.missing) return config;
    if (!read.root || !read.root->is_object()) {
        // A file that says nothing readable names no picture: there is nothing to download.
        config.pictureUrl.clear();
        outProblems.insert(outProblems.end(), read.problems.begin(), read.problems.end());
        if (read.root) outProblems.push_back(label + ": expected an object of settings");
        outProblems.back() += "; no picture is downloaded";
        return config;
    }
    const nlohmann::json& root = *read.root;
    // An unknown key is reported, so a misspelt setting does not silently leave its default in
    // place; the known keys still apply.
    for (const auto& [key, value] : root.items()) {
        static const char* const known[] = {"comment",  "pictureUrl",     "timeoutSeconds", "connectTimeoutSeconds",
                                            "maxBytes", "maxPictureSide", "failurePicture"};
        if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
            outProblems.push_back(label + ": unknown key \"" + key + "\"");
        }
    }
    if (const auto it = root.find("pictureUrl"); it != root.end()) {
        if (it->is_string())
            config.pictureUrl = it->get<std::string>();
        else
            outProblems.push_back(label + ": \"pictureUrl\" must be a string");
    }
    if (const auto it = root.find("failurePicture"); it != root.end()) {
        if (it->is_string())
            config.failurePicture = it->get<std::string>();
        else
            outProblems.push_back(label + ": \"failurePicture\" must be the name of a data file");
    }
    readNumber(root, "timeoutSeconds", 0.1, 120, 1000, config.limits.timeoutMs, outProblems, label);
    readNumber(root, "connectTimeoutSeconds", 0.1, 60, 1000, config.limits.connectTimeoutMs, outProblems, label);
    // The upper limit is 64 MiB, 67108864 bytes.
    readNumber(root, "maxBytes", 1024, 64 << 20, 1, config.limits.maxBodyBytes, outProblems, label);
    readNumber(root, "maxPictureSide", 1, 8192, 1, config.maxPictureSide, outProblems, label);
    return config;
}

PictureDownload::PictureDownload(std::shared_ptr<HttpRequest> request, std::shared_ptr<DecodedImage> image)
    : mRequest(std::move(request)), mImage(std::move(image)) {}

// Only sets the flag and does not wait. The worker holds its own references to the request and,
// through the callback, to the image, so both outlive this object if needed.
PictureDownload::~PictureDownload() { mRequest->cancel(); }

AssetRef<Texture> PictureDownload::texture() {
    // done() is tested first: until it is true, the worker may still be writing the response and
    // the image.
    if (!done() || !mRequest->response().ok) return nullptr;
    // Built on the first call and kept, since the image is moved out and cannot serve twice. Later
    // calls return the same texture.
    if (!mTexture) {
        mTexture = std::make_shared<Texture>();
        mTexture->name = "Downloaded";
        applyImage(std::move(*mImage), *mTexture);
    }
    return mTexture;
}

PictureDownloader::PictureDownloader(DownloadConfig config) : mConfig(std::move(config)) {}

PictureDownloader::~PictureDownloader() = default;

bool PictureDownloader::setFailurePicture(const std::vector<std::uint8_t>& encoded, std::string& outWhy) {
    // Decoded into a new image, so a failure leaves the picture set earlier untouched.
    auto picture = std::make_shared<DecodedImage>();
    if (!decodeImage(encoded.data(), encoded.size(), mConfig.maxPictureSide, *picture, outWhy)) return false;
    mFailurePicture = std::move(picture);
    return true;
}

AssetRef<Texture> PictureDownloader::failurePicture() const {
    if (!mFailurePicture) return makeFailureTexture();
    auto texture = std::make_shared<Texture>();
    texture->name = "DownloadFailed";
    // applyImage is given a copy to consume; the kept picture must last for further calls.
    applyImage(DecodedImage(*mFailurePicture), *texture);
    return texture;
}

std::unique_ptr<PictureDownload> PictureDownloader::download(const std::string& url) {
    auto image = std::make_shared<DecodedImage>();
    // Copied for the callback, which would otherwise depend on this downloader from another
    // thread.
    const int maxSide = mConfig.maxPictureSide;
    // Decoded where the bytes arrive: the frame never pays for it, and the body is freed at once.
    auto request = mClient.get(url, mConfig.limits, [image, maxSide](HttpResponse& response) {
        // The client's error stays as it is; there is no body to decode.
        if (!response.ok) return;
        std::string why;
        if (!decodeImage(response.body.data(), response.body.size(), maxSide, *image, why)) {
            // Written before the client sets the done flag, so no reader sees `ok` change
            // afterwards.
            response.ok = false;
            response.error = why;
        }
        response.body.clear();
        // clear() alone keeps the memory allocated, and the response lives as long as its request.
        response.body.shrink_to_fit();
    });
    return std::make_unique<PictureDownload>(std::move(request), std::move(image));
}

}  // namespace engine
