#pragma once

#include <QString>

#include "fiscal/enums/identification_codes.h"
#include "fiscal/nfe/model/nfe_document_tree.h"
#include "platform/core/datetime.h"

namespace tavil::fiscal {

// What the business rules take from the NF-e component's configuration.
struct TConfigRegrasNegocio
{
    TfscTipoEmissao FormaEmissao = TfscTipoEmissao::teNormal; // configured emission type
    TfscTipoAmbiente Ambiente = TfscTipoAmbiente::taHomologacao;
    int UFCodigo = 0; // IBGE code of the state whose web services authorise the document
};

struct TConfiguracoesNFe;

// The values the business rules take from the NF-e component's configuration.
TConfigRegrasNegocio ConfigRegrasNegocio(const TConfiguracoesNFe &configuracoes);

// Checks the tax authority's numbered rejection rules that can be decided on the document tree alone,
// without any network access. `agora` is the current wall-clock time in the configured time zone (the
// caller's clock); the rules give it 5 minutes of tolerance. True when no rule failed and `erro` is
// empty; otherwise `erro` is "Erro(s) nas Regras de negócios da nota: " with the document number, a line
// break and one line per finding, each starting with the rule's rejection number.
bool ValidarRegrasdeNegocios(const TNFe &nfe, const TConfigRegrasNegocio &config, platform::TDateTime agora,
                             QString &erro);

} // namespace tavil::fiscal
