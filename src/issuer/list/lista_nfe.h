#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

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
};

// What the list shows: the environment, the selection and the status condition it keeps (the one of the
// last selection other than "Últimas NFe").
class TListaNFe
{
public:
    explicit TListaNFe(platform::db::Connection &conexao) : m_conexao(conexao) {}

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

    // The statement of a selection with its status condition; the environment is the parameter :AMBIENTE.
    static QString Sql(TSelecaoNFe s);

private:
    platform::db::Connection &m_conexao;
    QString m_ambiente;
    TSelecaoNFe m_selecao = TSelecaoNFe::PendentesDiaAtual;
    TSelecaoNFe m_filtroStatus = TSelecaoNFe::PendentesDiaAtual;
    QList<TLinhaNFe> m_linhas;
};

// The text colour of a row: "100" green; "101", "151", "155" red; "102", "110", "301", "302", "303"
// silver (white when selected, on the silver background); anything else `corTexto` (the window text).
QColor CorStatusNFe(const QString &status, bool selecionada, const QColor &corTexto);

// Panel 1 of the status bar for a row: status " - " description.
QString TextoStatusLinha(const TLinhaNFe &l);

} // namespace tavil::issuer
