/*
 * Runs the archive resend with the programs' wait popup plugged into its Aguarde callback.
 */
#include "shared/document_archive/ui/reenvio_notelio_janela.h"

#include "shared/document_archive/archive_resend.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::shared {

void ReenviaParaNotelio(platform::db::Connection &conexao, const QString &modelo, const QString &chave,
                        int idNFVenda)
{
    TReenvioNotelio reenvio;
    reenvio.Aguarde = [](bool mostra, const QString &mensagem) {
        if (mostra)
            uFuncoesKv::MostraAguarde(0, mensagem, false, false);
        else
            FechaAguarde();
    };
    try {
        reenvio.Executa(conexao, modelo, chave, idNFVenda);
    } catch (...) {
        // An error can come between the showing and the hiding call, which would leave the popup
        // open.
        FechaAguarde();
        throw;
    }
}

} // namespace tavil::shared
