#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/provider.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::platform::db {
class Connection;
}

// The product and customer search used by the document forms, the point of sale and the product form:
// the rules of the search frame (TFrPadrao_pesquisa) and of the incremental product search (TPesqProduto)
// without widgets. Every typed value is a bound parameter; descriptions and names are compared under the
// collation UNICODE_CI_AI (case and accents ignored). Results are read in packets as the grid scrolls.
namespace tavil::backoffice {

// How a typed text matches a description or a name.
enum class TModoPesquisa {
    CampoInteiro, // "Campo inteiro": the whole text
    ComecandoCom, // "Começando com": starts with the text (the default)
    Contendo      // "Contendo": holds every typed word
};

// A text as TB_ESTOQUE.DESC_PESQUISA keeps a description (shared with the point of sale's search).
using shared::TextoPesquisa;

// The words of a "Contendo" text (cut at every blank; empty pieces dropped).
QStringList PalavrasPesquisa(const QString &texto);

// The search mode the employee keeps for a module (TB_FUNC_MOD_PARAMETRO_SIS.TIPO_PESQUISA: 0 "Campo
// inteiro", 1 "Começando com", 2 "Contendo"); nothing when none is kept or the value is another.
std::optional<TModoPesquisa> ModoPesquisaFuncionario(platform::db::Connection &conexao, int idModulo,
                                                     int idFuncionario);

// The search frame's rules: products ("E") by stock code, bar code, reference, identifier or description;
// customers ("C") by code, phone, CNPJ, CPF or name. Only active records are ever returned.
class TPesquisaPadrao
{
public:
    explicit TPesquisaPadrao(platform::db::Connection &conexao, QChar tipo = QLatin1Char('E'));
    ~TPesquisaPadrao();

    QChar ctipo_estoque; // "E" products, "C" customers
    TModoPesquisa modo = TModoPesquisa::ComecandoCom;
    int registrosPorPacote = 50; // rows read at a time; the grid asks for more as it scrolls
    bool bselecionado = false;

    // The results (the frame's cdsEstoque): the product selection's columns or V_CLIENTES' with
    // END_LOGRAD and FONE_COMER_COMPLETO.
    platform::dataset::ClientDataSet &cdsEstoque() { return m_cds; }

    // Runs the search for the text (trimmed). False when the statement failed: `erro` gets
    // "Erro ao buscar.\r" + the driver's message + "\r" + "Verifique os parâmetros de busca." and the
    // previous results stay. A customer text of 1 to 8 digits becomes those digits (`textoAjustado`).
    bool pesquisa(const QString &texto, QString *erro = nullptr, QString *textoAjustado = nullptr);

    // Whether the typed text identifies the current row by itself (the automatic choice): for products
    // the whole description with levels, the stock code, the bar code, or the identifier of a row with a
    // price; for customers the name, the code, a phone or the CPF/CNPJ.
    bool identificaAtual(const QString &texto) const;
    // After a search: chooses the only row when the text identifies it (bselecionado set).
    bool escolhaAutomatica(const QString &texto);
    // The current row's text for the edit: DESC_COM_NIVEL (products) or NOME (customers), trimmed and
    // upper-cased.
    QString textoAtual() const;

    // The check when the product frame is left with `texto` in its edit: true when the text is kept (it
    // occurs in the current row's description, or one keyed query finds the product it names, which then
    // becomes the current row); false for a text that names no active product.
    bool confereSaida(const QString &texto);

    // The statement of the last search, for diagnostics.
    QString ultimaSql() const;

private:
    void montaProdutos(const QString &texto, TModoPesquisa modo);
    void montaClientes(const QString &texto, QString *textoAjustado);

    platform::db::Connection &m_conexao;
    platform::dataset::Provider m_dsp;
    platform::dataset::ClientDataSet m_cds;
};

// The kinds of description match of TPesqProduto.
enum class TTipoBusca_Descr { bdescr_Comecando, bdescr_Contendo, bdescr_Inteiro };

// The product search object's query and choice, over the stock identifiers.
class TPesqProdutoConsulta
{
public:
    explicit TPesqProdutoConsulta(platform::db::Connection &conexao);
    ~TPesqProdutoConsulta();

    bool Apenas_Status_Ativo = true;
    bool Apenas_Tipo_Nenhum = false;
    QString Tipos_Item; // "0,4": item types (anything that is not a list of numbers is refused)
    QString SQLExtra;   // a condition written by the host's code (never typed text)
    TTipoBusca_Descr TipoBusca_Descr = TTipoBusca_Descr::bdescr_Contendo;
    bool Pesq_Referencia_Junto_Descricao = false;
    bool restauranteNovo = false; // BRASK_NOVO: count sizes and technical-sheet rows
    int registrosPorPacote = 50;

    platform::dataset::ClientDataSet &DataSet() { return m_cds; }

    // Runs the search for the typed text: empty lists everything; 1 to 6 digits the identifier; 7 to 18
    // digits the bar code; anything else the description by TipoBusca_Descr.
    void pesquisa(const QString &texto);
    // True when the search found exactly one row that the text names (description, identifier, bar code
    // or reference, case ignored).
    bool escolhe(const QString &texto) const;
    // Loads a product by its identifier; true when exactly one row came back.
    bool setItem(int idIdentificador);

    // "Não é permitido digitar aspas." for a quote or an apostrophe, else empty.
    static QString RecusaTecla(QChar tecla);

    QString ultimaSql() const;

private:
    void executa(const QString &texto, int idExato);

    platform::db::Connection &m_conexao;
    platform::dataset::Provider m_dsp;
    platform::dataset::ClientDataSet m_cds;
};

} // namespace tavil::backoffice
