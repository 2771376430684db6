#pragma once

#include <vector>

#include <QDialog>

#include "backoffice/reports/user_sql/user_sql_reports.h"

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// "Gerador Relatório": the list of the store's own reports with their date strip, and the editor of one.
// "Gerar" runs the report (its dates bound), hands it to the browse window of module 48 and closes.
class TfrmRelatorios : public QDialog
{
public:
    TfrmRelatorios(platform::db::Connection &conexao, QWidget *parent = nullptr);

    // list panel
    QWidget *panelLista = nullptr;
    QListWidget *grdRelatorios = nullptr;
    QWidget *pnlParametros = nullptr;
    QLabel *lblData1 = nullptr;
    QLabel *lblData2 = nullptr;
    QDateEdit *dtpData1 = nullptr;
    QDateEdit *dtpData2 = nullptr;
    QPushButton *btnIncluir = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnRestaurar = nullptr;
    QPushButton *btnGerar = nullptr;
    QRadioButton *rgFiltro[3] = {nullptr, nullptr, nullptr}; // "Ativos", "Inativos", "Todos"
    // edit panel
    QWidget *panelCadastro = nullptr;
    QLineEdit *EdNomeRel = nullptr;
    QPlainTextEdit *MemSQL = nullptr;
    QCheckBox *chkInativo = nullptr;
    QPushButton *BtnGravar = nullptr;
    QPushButton *btnCanc = nullptr;

    QString sFiltro = QStringLiteral("1");
    bool bInerindo = false;
    std::vector<TRelatorioUsuario> Relatorios;

    void CarregaRelatorios();
    void MostraPainel(const QString &painel);
    // The selected report (null when the list is empty).
    const TRelatorioUsuario *Selecionado() const;
    void qryFiltroAfterScroll();
    void btnIncluirClick();
    void btnAlterarClick();
    void btnRestaurarClick();
    void BtnGravarClick();
    void btnCancClick();
    void btnGerarClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
    QButtonGroup *m_grupoFiltro = nullptr;
    TDatasRelatorio m_datas;
    bool permitido();
    QWidget *montaLista();
    QWidget *montaCadastro();
};

// "Exportação de Dados": the customers, suppliers or products of the export views to a CSV file.
class TfmExportacaoDados : public QDialog
{
public:
    explicit TfmExportacaoDados(platform::db::Connection &conexao, QWidget *parent = nullptr);

    QRadioButton *rgOpcoes[3] = {nullptr, nullptr, nullptr};
    QPushButton *Button1 = nullptr;
    QString pastaBase; // the user's data folder (PastaLocal)

    int Opcao() const;
    void Button1Click();

private:
    platform::db::Connection &m_conexao;
    QButtonGroup *m_grupo = nullptr;
};

// Both windows in the form registry ("TfrmRelatorios", "TfmExportacaoDados").
void InstalaRelatoriosUsuario();

} // namespace tavil::backoffice
