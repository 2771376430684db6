#pragma once

#include <optional>

#include "backoffice/registrations/products/product_checks.h"

namespace tavil::backoffice {

// The product rules' questions through the shared message box and the supervisor dialog.
class InteracaoFormularioProduto : public TInteracaoProduto
{
public:
    bool pergunta(const QString &texto, const QString &titulo) override;
    bool senhaSupervisor() override;
    void informa(const QString &texto, platform::MessageKind tipo) override;
};

// Shows a refusal of the product rules (nothing for none or an empty text).
void MostraFalha(const std::optional<FalhaProduto> &falha);

} // namespace tavil::backoffice
