/*
 * Registers the callback that shows the card terminal dialog modally for an amount and returns its
 * data to the posting code.
 */
#include "dialogo_cartao_recebimento.h"

#include <QApplication>

#include "backoffice/finance/receivables/posta_recebimento.h"
#include "shared/payments/pos_terminals/ui/form_recebimento_cartao_pos.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"

namespace tavil::backoffice::contas {

void InstalaDialogoCartaoRecebimento()
{
    // Captures nothing: connection and ini path are read at each call, not at installation.
    InstalaDialogoCartao([](platform::Currency valor, TDadosCartao &dados) {
        shared::pos::TFormRecebimentoCartaoPOS dialogo(*shared::ConexaoPrincipal, valor,
                                                       QApplication::activeWindow());
        dialogo.sArqIni = shared::ArquivoIniLocal;
        if (dialogo.exec() != QDialog::Accepted)
            return false;
        // Reached only after OK; a cancel returns false with dados untouched.
        dialogo.ObterDados(dados);
        return true;
    });
}

} // namespace tavil::backoffice::contas
