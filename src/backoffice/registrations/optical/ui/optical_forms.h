/*
 * Declares a month-by-month agenda dialog and two report forms that build on a common filter base.
 * The base turns the period and combo choices into a TFiltroReceitas; each report overrides
 * CarregaConsultas to load its data and ConfiguraRelatorio to set its captions. Widgets are public
 * raw pointers owned by their Qt parents, so nothing here deletes them.
 */
#pragma once

#include <vector>

#include <QDialog>

#include "backoffice/registrations/optical/optical_agenda.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QTableWidget;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

// The optical store's agenda of prescriptions and its two reports.
namespace tavil::backoffice {

class TfrmAgendaOtica : public QDialog
{
    Q_OBJECT
public:
    TfrmAgendaOtica(platform::db::Connection &conexao, QWidget *parent = nullptr);
    // Month and year are kept as text and read back as numbers when the user moves to another
    // month.
    QString sDia, sMes, sAno, sUltimo;
    // True asks the next load of the current month to select today's row; that load sets it to
    // false.
    bool bBrowse = true;
    QTableWidget *strgAgenda;
    QLabel *lblMes, *lblHoje, *lblNumero, *lblData, *lblVendedor, *lblCliente, *lblReagendamento,
        *lblSituacao, *lblMedico, *lblVencimento, *lblTotal, *lblLente, *lblLente2, *lblArmacao;
    QPlainTextEdit *mmObservacoes;
    QWidget *pnlNenhum, *pnlDetalhes, *pnlCabecalho;
    QPushButton *imgAnterior, *imgProximo;

    void pMontaAgenda(const QString &sDia_a, const QString &sMes_a, const QString &sAno_a);
    void limpaAgenda();
    void MostraReceitaSelecionada();
    void imgAnteriorClick();
    void imgProximoClick();
    void lblHojeClick();
    // The reference stays valid with the dialog, but its contents are replaced on each call of
    // pMontaAgenda.
    const std::vector<TLinhaAgenda> &Linhas() const { return m_linhas; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Hides QWidget::move within this class; moving the window from here needs the qualified name.
    void move(int passo);
    // Held by reference, so the connection must outlive the dialog.
    platform::db::Connection &m_conexao;
    // Element i belongs to grid row i.
    std::vector<TLinhaAgenda> m_linhas;
    bool m_mostrado = false;
};

// The filters the two reports share: seller, situation and doctor.
class TRelReceitasBase : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    TRelReceitasBase(QWidget *parent, platform::db::Connection *conexao);
    QComboBox *cbVendedor, *cbSituacao, *cbMedico;
    void FormShow() override;

protected:
    TFiltroReceitas Filtro() const;
    QWidget *m_filtros;
};

class TfrmRelReceitasOtica : public TRelReceitasBase
{
    Q_OBJECT
public:
    explicit TfrmRelReceitasOtica(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    QRadioButton *rbAgrupaSituacao, *rbAgrupaVendedor, *rbAgrupaMedico;
    QRadioButton *rbTotSituacao, *rbTotVendedor, *rbTotMedico, *rbTotFormaPagto;
    QRadioButton *rbDataReceita, *rbDataInclusao;
    QCheckBox *chkItemPorItem;
    QWidget *pnlPasso1;
    QPushButton *btnAnterior;
    void FormShow() override;
    // The constructor connects the button to this handler in place of earlier connections.
    void btnVisualizarClick();
    void btnAnteriorClick();
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
    // True while the grouping options are shown, before the filters.
    bool NoPrimeiroPasso() const { return m_passo1; }

private:
    TFiltroReceitas filtroCompleto() const;
    // Decides whether the main button moves to the filters or runs the report.
    bool m_passo1 = true;
};

class TfrmRelReagendamentoOticaFast : public TRelReceitasBase
{
    Q_OBJECT
public:
    explicit TfrmRelReagendamentoOticaFast(QWidget *parent = nullptr,
                                           platform::db::Connection *conexao = nullptr);
    QRadioButton *rbVencimento, *rbReagendamento;
    void CarregaConsultas() override;
    void ConfiguraRelatorio() override;
};

// Installs the agenda and the two reports in the form registry.
void InstalaFormulariosOtica();

} // namespace tavil::backoffice
