#pragma once

namespace brambleton::NetworkConnectivityStatus {

/// Whether the device is on a network at all. It says nothing of whether any server answers.
bool Connected();

}  // namespace brambleton::NetworkConnectivityStatus
