#pragma once

#include <memory>
#include <optional>

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace tavil::platform::db {
class Connection;
}

// The NF-e list of the issuer's main window without widgets: the selections of the "Exibir" menu over
// V_NFE in the current environment, kept as a structured status condition and turned into bound SQL when
// the list opens, and the colours of a row by its status.
namespace tavil::issuer {

enum class TSelecaoNFe {
    PendentesDiaAtual,     // "NFe Pendente de Autorização/NFe do Dia"
    Autorizadas,           // "NFe Autorizada - Status 100"
    Canceladas,            // "NFe Cancelada - Status 101/151/155"
    InutilizadasDenegadas, // "NFe Inutilizada ou Denegada - Status 102 ou 110/301/302/303"
    TodasDoDia,            // "Todas NFe do dia"
    Todas,                 // "Todas NFe"
    Ultimas,               // "Últimas NFe": the 35 highest ID_NFVENDA; keeps the previous status condition
};

// The caption of a selection in the "Exibir" menu.
QString TextoSelecao(TSelecaoNFe s);

// How the filter reads a grid column: a number, a text or a date; `Outro` takes no condition.
enum class TTipoCampoNFe { Inteiro, Texto, Data, Outro };

// A column of the list's grid: field of V_NFE, title and kind. The grid's fixed list is CamposGradeNFe.
struct TCampoGradeNFe
{
    QString campo;
    QString titulo;
    TTipoCampoNFe tipo;
};
const QList<TCampoGradeNFe> &CamposGradeNFe();
// The column of that field (upper case compared); nullptr when it is not one of the grid's.
const TCampoGradeNFe *CampoGradeNFe(const QString &campo);

// A column condition of the filter: equal to a value, or (dates) between two days. Kept structured and
// bound as parameters when the list opens.
struct TCondicaoColuna
{
    QString campo;
    QVariant valor;      // the number, text or first day
    QVariant valorFinal; // the last day of a period
};

// One row of the list.
struct TLinhaNFe
{
    int idRegistro = 0;
    int idNFVenda = 0;
    int numero = 0;
    QString serie;
    QDate emissao;
    QString cliente;
    QString protocolo;
    QString chave;
    QString status;
    QString descricaoStatus;
    QString ambiente;
    QString modelo;     // NF_MODELO
    int idCliente = -1; // ID_CLIENTE (-1: none)
};

// What the list shows: the environment, the selection and the status condition it keeps (the one of the
// last selection other than "Últimas NFe").
class TListaNFe
{
public:
    explicit TListaNFe(platform::db::Connection &conexao);

    void DefineAmbiente(const QString &ambiente) { m_ambiente = ambiente.trimmed(); }
    const QString &Ambiente() const { return m_ambiente; }
    TSelecaoNFe Selecao() const { return m_selecao; }
    // The status condition kept (what "Últimas NFe" leaves in place).
    TSelecaoNFe FiltroStatus() const { return m_filtroStatus; }

    // Runs a selection (the rows are kept); an environment other than "1" or "2" lists nothing.
    const QList<TLinhaNFe> &Seleciona(TSelecaoNFe s);
    // "NFe Pendente de Autorização/NFe do Dia", the start-up and refresh selection.
    const QList<TLinhaNFe> &Seleciona_NFe_PendentesDiaAtual()
    {
        return Seleciona(TSelecaoNFe::PendentesDiaAtual);
    }
    const QList<TLinhaNFe> &Linhas() const { return m_linhas; }
    // True while the open list has rows it has not fetched yet.
    bool TemMaisLinhas() const { return m_cursor != nullptr; }
    // Fetches up to `quantas` further rows of the open list (all of them with a negative count); answers
    // how many came.
    int BuscaMaisLinhas(int quantas = kLinhasPorPacote);
    // Rows fetched per packet: a selection shows its first packet at once, the grid asks for more.
    static constexpr int kLinhasPorPacote = 50;

    // The column filter: the condition of one grid column replaces the one it had (a column keeps one
    // condition); an empty value, a field outside the grid or a column of kind Outro adds nothing and
    // answers false. The value is a number (Inteiro, digits only), a text, or the first of two days.
    bool AdicionaCondicaoColuna(const QString &campo, const QVariant &valor, const QVariant &valorFinal = {});
    const QList<TCondicaoColuna> &CondicoesColunas() const { return m_colunas; }
    // Opens the list with the kept status condition and the column conditions, ordered by number and
    // series ("Filtrar"). With an empty list the status condition is dropped first.
    const QList<TLinhaNFe> &AplicaFiltro();
    // "Limpar Filtro": no column condition, no status condition, the selection "Todas NFe".
    const QList<TLinhaNFe> &LimpaFiltro();

    // The statement of a selection with its status condition; the environment is the parameter :AMBIENTE.
    static QString Sql(TSelecaoNFe s);
    // The statement of the filtered list: status condition of `filtroStatus`, then one condition per
    // column with the parameters :C0, :C0F, :C1 ...
    static QString SqlFiltro(TSelecaoNFe filtroStatus, const QList<TCondicaoColuna> &colunas);

    // The list shows these rows (the range processing's), without an open statement.
    void MostraLinhas(QList<TLinhaNFe> linhas);
    // Row `i` takes the values read again after an action; RemoveLinha drops it (a delete).
    void AtualizaLinha(int i, const TLinhaNFe &linha);
    void RemoveLinha(int i);

    ~TListaNFe();

private:
    struct Cursor;
    const QList<TLinhaNFe> &abre(const QString &sql, bool comColunas);

    platform::db::Connection &m_conexao;
    std::unique_ptr<Cursor> m_cursor;
    QList<TCondicaoColuna> m_colunas;
    QString m_ambiente;
    TSelecaoNFe m_selecao = TSelecaoNFe::PendentesDiaAtual;
    TSelecaoNFe m_filtroStatus = TSelecaoNFe::PendentesDiaAtual;
    QList<TLinhaNFe> m_linhas;
};

// The text colour of a row: "100" green; "101", "151", "155" red; "102", "110", "301", "302", "303"
// silver (white when selected, on the silver background); anything else `corTexto` (the window text).
QColor CorStatusNFe(const QString &status, bool selecionada, const QColor &corTexto);

// The list's row of TB_NFE row `idRegistro` as V_NFE shows it now; none when it is gone.
std::optional<TLinhaNFe> LeLinhaNFe(platform::db::Connection &conexao, int idRegistro);
// The rows whose access key is `chave` (ID_NFE), by number and series: the list left on one NF-e.
QList<TLinhaNFe> LinhasDaChaveNFe(platform::db::Connection &conexao, const QString &chave);
// The rows of numbers `de` to `ate` of series `serie`, of both environments, by number (range processing).
QList<TLinhaNFe> LinhasFaixaNFe(platform::db::Connection &conexao, int de, int ate, const QString &serie);

// Panel 1 of the status bar for a row: status " - " description.
QString TextoStatusLinha(const TLinhaNFe &l);

} // namespace tavil::issuer
