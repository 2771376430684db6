// The choice of a maker's library transport when the port is "DLL".
#include "platform/device/posprinter/pos_printer.h"
#include "platform/device/posprinter/pos_printer_hook.h"

namespace tavil::platform::posprinter {

// The callbacks hold a raw pointer to the hook, so they are cleared before the object is
// destroyed; in the other order the device could call into a deleted one.
void TFscPosPrinter::liberarTransporte()
{
    Device.HookAtivar = nullptr;
    Device.HookDesativar = nullptr;
    Device.HookEnviaString = nullptr;
    Device.HookLeString = nullptr;
    m_hook.reset();
}

void TFscPosPrinter::selecionarTransporte()
{
    if (!Device.IsDLLPort()) {
        liberarTransporte();
        return;
    }
    // In upper case, "dll:epson" yields the brand "EPSON". With no colon, or nothing after it, the
    // first registered class that can initialise is taken.
    const QString porta = Porta().toUpper();
    QString marca;
    const qsizetype colon = porta.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        marca = porta.mid(colon + 1).trimmed();
    const auto &classes = PosPrinterHookClasses();
    if (marca.isEmpty()) {
        for (const auto &c : classes)
            if (c.canInitilize()) {
                marca = c.brand;
                break;
            }
        if (marca.isEmpty())
            throw EPosPrinterException(QStringLiteral("Nenhuma biblioteca de modo USB encontrada"));
    }
    // The wanted maker is already in use, so its hook and callbacks stay as they are.
    if (m_hook && m_hook->PrinterName() == marca)
        return;
    liberarTransporte();
    const TFscPosPrinterHookClass *escolhida = nullptr;
    for (const auto &c : classes)
        if (c.brand == marca) {
            escolhida = &c;
            break;
        }
    if (!escolhida)
        throw EPosPrinterException(QStringLiteral("Marca ") + marca +
                                   QStringLiteral(", não tem suporte em modo USB"));
    auto hook = escolhida->create();
    SetModelo(TFscPosPrinterModelo(hook->PosPrinterModel()));
    // m_hook is set only after Init succeeds; if Init throws, no hook or callback is left
    // installed and the next call starts afresh.
    hook->Init();
    m_hook = std::move(hook);
    TFscPosPrinterHook *h = m_hook.get();
    Device.HookAtivar = [h](const QString &p) { h->Open(p); };
    Device.HookDesativar = [h] { h->Close(); };
    Device.HookEnviaString = [h](const QByteArray &b) { h->WriteData(b); };
    Device.HookLeString = [h](int n, int t) { return h->ReadData(n, t); };
}

} // namespace tavil::platform::posprinter
