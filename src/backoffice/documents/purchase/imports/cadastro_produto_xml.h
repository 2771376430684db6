#pragma once

#include <optional>

#include <QString>

#include "backoffice/documents/purchase/imports/modelo_xml_compra.h"

namespace tavil::platform::db {
class Connection;
}

// Registering a product from an item of the supplier's document ("Cadastrar", "Cadastrar todos"): one save
// of the product writer (one transaction), with the tax settings of the store's CFOP rules, then the item
// linked to the new identifier.
namespace tavil::backoffice {

// A registered product resembling the item.
struct TProdutoSemelhanteXml
{
    QString descricao, ncm, unidade, codBarra;
};

// Active products whose bar code is one of the two codes, products of that NCM, or products whose
// description in capitals is `descricao`; ordered by bar code, then NCM, descending. Every value bound.
std::optional<TProdutoSemelhanteXml> ProdutoSemelhanteXml(platform::db::Connection &conexao,
                                                          const QString &codigo1, const QString &codigo2,
                                                          const QString &ncm, const QString &descricao);

// The tax rule of TB_CFOP_CST an imported product takes.
struct TRegraCFOPXml
{
    QString CFOP_NFE, CFOP_NFCE, CST_NFE, CST_NFCE, CSOSN_NFE, CSOSN_NFCE, TAXA_ICMS_NFE, TAXA_ICMS_NFCE;
    QString CST_PIS, CST_COFINS, CST_IPI, CENQ;
    std::optional<Currency> PIS, COFINS;
    Currency MVA;
};

// The first rule of the item's CFOP that fits its CST (IGNORARPRICST "I" whole code, "A" without the
// origin), CSOSN, ICMS rate (when above zero) and NCM (whole, six or four first digits), each also met by
// an empty value of the rule; ordered by CFOP, CST, rate and CSOSN descending.
std::optional<TRegraCFOPXml> RegraCFOPProdutoXml(platform::db::Connection &conexao,
                                                 const TItemXmlCompra &item);

struct TOpcoesCadastroXml
{
    bool desconsiderarEAN = false;     // "Desconsiderar EAN"
    bool controlarLoteVenda = true;    // "Controlar lote na venda"
    bool usaServicoTributario = false; // the main window's sUsuario_IMendes "S"
    // The purchase form's flag FCadProdImpXML, set after a product was registered.
    bool *produtosCadastrados = nullptr;
};

// The question about a similar product (caption "Atenção").
QString PerguntaProdutoSemelhante(const TProdutoSemelhanteXml &p, bool desconsiderarEAN);

// Registers the row's product and links the row (situation 3, lots). With `perguntaSemelhante` (and not a
// service) a similar product asks first; No stops. Refused with their messages and nothing written: a
// description with refused characters, a bar code used by another product. A failed save rolls everything
// back, shows its message and "Não foi possível gravar os dados.\rEntre em contato com o suporte técnico."
// and leaves the row as it was. True when registered.
bool CadastraProdutoXML(platform::db::Connection &conexao, TModeloXmlCompra &modelo, int linha,
                        bool perguntaSemelhante, const TOpcoesCadastroXml &opcoes);

// CadastraProdutoXML without the question on every row whose situation is not 3; the number registered.
int CadastraTodosProdutosXML(platform::db::Connection &conexao, TModeloXmlCompra &modelo,
                             const TOpcoesCadastroXml &opcoes);

} // namespace tavil::backoffice
