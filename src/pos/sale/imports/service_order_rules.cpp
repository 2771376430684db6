/*
 * Holds the two decisions of the DAV-OS import that need neither database nor open sale.
 */
#include "pos/sale/imports/service_order_rules.h"

namespace tavil::pos {

bool LinhaOsImportavel(int idTipoItem, bool importarServicos)
{
    return idTipoItem != 9 || importarServicos;
}

QString MensagemNenhumItemOs(platform::Currency vlrPecas, bool importarServicos)
{
    QString t = QStringLiteral("Nenhum item do DAV-OS foi importado.");
    // Goods worth 0.01 are enough to leave the sentence out.
    if (vlrPecas <= platform::Currency(0) && !importarServicos)
        t += QStringLiteral("\r\n\r\nO DAV-OS possuí apenas serviço e a importação dos serviços não está habilitada.");
    return t;
}

} // namespace tavil::pos
