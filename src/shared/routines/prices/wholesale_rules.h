#pragma once

#include <QString>

#include "platform/core/currency.h"

// The wholesale price rules of a line: how many of its units go at the wholesale price under the product's
// rule type, the unit price that gives, and the hint shown under the quantity. The back office's line-item
// editor and the point of sale's closing both use them.
namespace tavil::shared {

class TFunc_PrcAtacado
{
public:
    // The quantity of one line to price at wholesale; `cQtd_Verificada` grows by the line's quantity.
    static platform::Currency Qtd_Aplicar(int Tp_Prc_Atacado, platform::Currency &cQtd_Verificada,
                                          platform::Currency cQtd_ItemAtual, platform::Currency cQtd_ItemTotal,
                                          platform::Currency cQtdAtac);
    // The unit price of a line of FQtd_Item units of which FQtd_Aplicar are at wholesale.
    static platform::Currency Calcula_PrcAtacado_Aplicar(platform::Currency FQtd_Aplicar,
                                                         platform::Currency FQtd_Item,
                                                         platform::Currency FPrc_Venda,
                                                         platform::Currency FPrc_Atacado);
    // The hint shown under the quantity.
    static QString Info_PrcAtacado(int tp_Prc_Atacado, platform::Currency Qtd_Atacado,
                                   platform::Currency Prc_Atacado, const QString &UnMedida);
};

} // namespace tavil::shared
