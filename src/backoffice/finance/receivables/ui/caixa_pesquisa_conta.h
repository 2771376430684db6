#pragma once

#include <optional>
#include <vector>

#include <QFrame>
#include <QStringList>

#include "backoffice/finance/receivables/pesquisa_contas.h"

class QAction;
class QActionGroup;
class QLineEdit;
class QMenu;
class QTableWidget;
class QToolButton;

namespace tavil::platform::db {
class Connection;
}

// The search box of the receivable and payable dialogs: a text box searching on Enter, a button opening the
// search-mode menu and a two-column result grid under it, in a panel 26 pixels high while the grid is closed.
// One widget, configured for the counterpart (customer or supplier) or for the chart account of one side.
namespace tavil::backoffice {

class TCaixaPesquisaConta : public QFrame
{
    Q_OBJECT
public:
    enum class TTipoCaixa { Contraparte, ContaPlano };

    struct TLinha
    {
        int id = 0;
        QString nome;   // the counterpart's NOME or the account's DESCRICAO
        QString codigo; // the account's COD_CONTA
        QStringList telefones;
        QStringList documentos;
        QString cpfCnpj;
        int melhorDia = 0; // the customer's DT_MELHOR_VENCTO
        int idCidade = 0;
        QString cidade;
    };

    TCaixaPesquisaConta(TTipoCaixa tipo, contas::TLadoConta lado, const QString &nomeCaixa, QWidget *parent);

    void defineConexao(platform::db::Connection *conexao) { m_conexao = conexao; }

    QLineEdit *edit;
    QToolButton *botaoModo;
    QMenu *menuModo;
    QAction *acaoInteiro;
    QAction *acaoComecando;
    QAction *acaoContendo;
    QTableWidget *grade;

    // The chosen entry's id (0: none chosen).
    int idEscolhido() const { return m_escolhido; }
    // The chosen entry's row as the last search read it (none when nothing is chosen).
    const std::optional<TLinha> &linhaEscolhida() const { return m_linhaEscolhida; }
    // Remembers an entry as chosen (a loaded record) and shows its name.
    void Escolhe(int id, const QString &nome);
    void Esquece();

    contas::TModoPesquisa modo() const;
    void defineModo(contas::TModoPesquisa modo);

    // Enter in the box.
    void Pesquisa();
    bool gradeAberta() const;
    void AbreGrade();
    void FechaGrade();
    const std::vector<TLinha> &linhas() const { return m_linhas; }
    // The payable's account grid: Enter and double-click search in whole-field mode, then restore the mode.
    bool inteiroNaGrade = false;

Q_SIGNALS:
    // An entry was picked (by a search or a click in the grid).
    void escolhido(int id, bool porPesquisa);
    void esquecido();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void carrega(const contas::TPesquisaPainel &p);
    void mostraLinha(int linha);
    void enterNaGrade();
    void escolheLinha(int linha, bool porPesquisa);

    TTipoCaixa m_tipo;
    contas::TLadoConta m_lado;
    platform::db::Connection *m_conexao = nullptr;
    std::vector<TLinha> m_linhas;
    int m_escolhido = 0;
    std::optional<TLinha> m_linhaEscolhida;
};

} // namespace tavil::backoffice
