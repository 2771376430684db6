// Santa Catarina's first fiscal document of the day before F2 opens the sale.
#include "pos/sale/ui/main_screen.h"

#include "pos/documents/paf/ui/estoque_paf_ui.h"
#include "pos/station/emitente.h"
#include "shared/routines/db/data_module.h"

namespace tavil::pos {

bool TFormPrincipal::Func_AtualizaEstoquePrimeiroDocumentoFiscal(int /*idIfs*/)
{
    return AtualizaEstoquePrimeiroDocumentoFiscal(
        m_dm.SQLConnPrincipal, {TEmitente::CNPJ, TEmitente::INSC_ESTAD, TEmitente::INSC_MUNIC, TEmitente::NOME},
        m_ganchos.agora ? m_ganchos.agora() : QDateTime::currentDateTime());
}

} // namespace tavil::pos
