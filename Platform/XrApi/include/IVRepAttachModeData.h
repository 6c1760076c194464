#pragma once
// How a rep of the immersive layer is attached: a flag, the attach mode and
// the interaction context it follows (borrowed; may be null).
class IVISUIInteractionContext;

class IVRepAttachModeData {
public:
  IVRepAttachModeData(unsigned char flag, int attachMode, IVISUIInteractionContext* context)
      : _flag(flag), _attachMode(attachMode), _context(context) {}
  unsigned char GetFlag() const { return _flag; }
  int GetAttachMode() const { return _attachMode; }
  IVISUIInteractionContext* GetInteractionContext() const { return _context; }

private:
  unsigned char _flag;
  int _attachMode;
  IVISUIInteractionContext* _context;
};
