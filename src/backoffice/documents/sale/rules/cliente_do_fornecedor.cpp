/*
 * Looks up an active supplier by the typed document and hands its id to the shared copy routine,
 * whose result is returned as the customer id.
 */
#include "backoffice/documents/sale/rules/cliente_do_fornecedor.h"

#include "platform/dataset/client_dataset.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/registrations/registration_copies.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::sale_form {

int ClienteDoFornecedor(platform::db::Connection &conexao, const QString &texto)
{
    const QString digitos = shared::ApenasNumeros(texto);
    // Eleven or fourteen digits are searched both as typed and masked; with another count both
    // parameters hold the typed text, so the second comparison adds nothing.
    const QString mascara =
        digitos.size() == 11 || digitos.size() == 14 ? shared::MascaraCnpjCpf(digitos) : texto;
    platform::dataset::ClientDataSet fornecedor;
    shared::CarregaDataSet(conexao, fornecedor,
                           QStringLiteral("select first 1 VFO.ID_FORNEC from V_FORNECEDORES VFO where "
                                          "VFO.STATUS = 'A' and (VFO.CNPJ = ? or VFO.CNPJ = ?)"),
                           {texto, mascara});
    return fornecedor.isEmpty() ? 0 : shared::CopiaFornecedorParaCliente(fornecedor.valueAt(0, 0).toInt());
}

} // namespace tavil::backoffice::sale_form
