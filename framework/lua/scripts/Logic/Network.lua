-- Socket payloads handed to the scripts by command id.
Network = Network or {}

Network.received = {}

function Network.OnSocket(id, payload)
  Network.received[#Network.received + 1] = { id = id, size = #payload }
  return #Network.received
end
