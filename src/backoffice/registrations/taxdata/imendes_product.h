#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "backoffice/registrations/products/product_record.h"
#include "backoffice/registrations/taxdata/imendes_client.h"

namespace tavil::platform::db {
class Connection;
}

// The product form's query of the tax-rule service for the product being edited, without widgets: the
// request for its bar code or the service's code, the answer applied to the record in memory (the save
// writes it), the default flags and the status caption of the service panel.
namespace tavil::backoffice {

// The status caption of the current goods row and its colour.
struct TStatusIMendes
{
    QString texto;
    enum class Cor { Preto, Verde, Azul, Vermelho } cor = Cor::Preto;
};
TStatusIMendes MostraStatusIMendes(const TItemProduto &item);

// A new product gets CONSULTAR_IMENDES "S" and REFEICAO_IMENDES "N"; a stored goods product only where they
// are empty; a service is left.
void IMendes_AtribuiPadraoChecks(TCadastroProduto &cadastro);

// Whether the service panel is enabled: goods (an item type set and not 9).
bool FuncoesIMendesHabilitadas(const TCadastroProduto &cadastro);

class TConsultaIMendesProduto
{
public:
    explicit TConsultaIMendesProduto(platform::db::Connection &conexao);

    // The bar code of the last query ("null" forces the next one).
    QString sCodBarras_Old = QStringLiteral("null");
    // Requests sent by this object.
    int requisicoes = 0;

    // Leaving the bar code: queries the current goods row by its bar code unless it was already consulted
    // with that code, the code is empty or a scale code, or the product stays out of the service.
    bool AoSairCodigoBarras(TCadastroProduto &cadastro);
    // Queries and applies the answer for a bar code or a service code (one of the two). False when the
    // query failed (its message shown).
    bool ConsultaIMendes(TCadastroProduto &cadastro, const QString &codBarras, const QString &codImendes);
    // "Consultar Descrição": by the known service code at once, else by the cleaned description, the user
    // choosing among the candidates through `escolhe` (0: none chosen).
    using EscolheProduto = std::function<qint64(const std::vector<TProdutoIMendes> &candidatos)>;
    bool ConsultaDescricao(TCadastroProduto &cadastro, const EscolheProduto &escolhe);

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice
