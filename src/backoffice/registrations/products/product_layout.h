#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QString>

// What the product form shows for the chosen item type, without widgets: a service (type 9) has its own
// panel and fields and none of the goods' codes, tax fields and lists; goods show them all.
namespace tavil::backoffice {

struct TLayoutTipoItem
{
    bool servico = false;
    bool camposServico = false;       // "Código LST SPED:", "Código IBPT:", "CNAE Fiscal:", "CST:"
    bool camposProduto = true;        // NCM, MVA, supplier, benefit codes, CEST, fuel, medicine...
    bool pickersBeneficio = true;     // the benefit-code pickers and "Cód. Benefic. por Tabela (CFOP)"
    QString legendaPromocao;          // "Atacado" or "Preço Promocional / Atacado"
    bool grupoPromocional = true;     // the promotional-price group
    bool abasProduto = true;          // "Produtos Similares/Embalagens", "Lotes", "Locais"
    bool abaLotes = true;             // hidden also for a serial product
    bool gradeSerieHabilitada = true; // the serial/grid choice
    bool gradeSerieNenhum = false;    // the choice is set to "Nenhum"
    bool taxasIss = false;            // the rate list shows service rates (BASE_ISS > 0)
};

// The layout for the type. `novo`: a product not stored yet; `gradeSerie` its "S"/"G"/"N";
// `beneficiosComLinhas`: the benefit-code table has rows; `controlaLote`: batches are controlled.
TLayoutTipoItem LayoutPorTipoItem(int idTipoItem, bool novo, const QString &gradeSerie,
                                  bool beneficiosComLinhas, bool controlaLote);

// Leaving the item-type combo: no type chosen ("Campo Tipo de Item: deve ser selecionado."), or a stored
// product moved between goods and service ("Não é possível alterar o tipo de item\rde Produto para Serviço
// (e vice-versa)"; the previous type is put back). Nothing when the change is accepted.
std::optional<QString> ConfereTrocaTipoItem(int tipoAnterior, int tipoNovo, bool produtoNovo);

struct TCadastroProduto;

// Whether the quantity of the product's goods rows may be typed. Never for a serial product (its quantity is
// the number of its serials) nor for an employee with no right at all in the stock module ("00000000";
// employee 0 keeps it). A new product (a copy too) has it typed; a stored one only while no active fiscal
// printer is registered, or, with one, a grid product registered on `hoje` whose current item has no document
// movements (`temMovimentos` is asked only then).
bool QuantidadeEditavel(const TCadastroProduto &cadastro, bool impressoraFiscal,
                        const std::function<bool(int idIdentificador)> &temMovimentos, const QDate &hoje,
                        const QString &permissoesEstoque, int idFuncionario);

// Whether the unit and the IPPT of the product's current identifier are fixed: with an active fiscal printer,
// or in SC once the company issued an NFC-e (`documentosFiscais`), an identifier with document movements
// keeps them (`temMovimentos` is asked only then). A product without a unit may always choose one.
struct TTravasMovimento
{
    bool unidade = false, ippt = false;
};
TTravasMovimento TravasPorMovimento(const TCadastroProduto &cadastro, bool documentosFiscais,
                                    const std::function<bool(int idIdentificador)> &temMovimentos);

} // namespace tavil::backoffice
