#include "fiscal/issuing/ui/dialogos_nfe.h"

#include "platform/ui/gui_thread.h"

#include "fiscal/issuing/desfecho_nfe.h"
#include "shared/routines/ui/informacoes.h"
#include "shared/routines/ui/pergunta_texto.h"

namespace tavil::fiscal {

void InstalaDialogosNFe()
{
    // Asked from a worker (Fiscor's range and monitor), the window is shown by the user-interface thread
    // while the worker waits.
    DefineJanelaInformacoes([](const QString &texto, const QString &textoTecnico) {
        platform::onGuiThread([&] {
            shared::TfrmInformacoes janela;
            janela.setWindowTitle(QStringLiteral("Informações"));
            janela.AbrirForm(texto, textoTecnico);
        });
    });
    DefinePerguntaTextoNFe([](QString &valor, const QString &titulo, const QString &pergunta) {
        QString digitado;
        platform::onGuiThread([&] { shared::PerguntaTexto(digitado, titulo, pergunta, true, 10, 60, false); });
        valor = digitado;
        return !digitado.isEmpty();
    });
}

} // namespace tavil::fiscal
