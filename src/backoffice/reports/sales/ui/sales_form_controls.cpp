/*
 * Supplies the pieces that sales report forms build on: the checkable list of natures, filter
 * boxes placed at fixed positions, report creation, the empty-result stop and the wait popup.
 * ListaNaturezas keeps its natures in the same order as the list rows, and Marcadas relies on that
 * to turn ticks back into natures. The dashboard methods load and save the same boxes and natures
 * under one section for the logged-in employee.
 */
#include "backoffice/reports/sales/ui/sales_form_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "backoffice/reports/sales/sales_summary.h"
#include "platform/dataset/dataset_error.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/reports/report_base.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::backoffice {

void AmpliaCaixaFiltros(shared::TformRelPadraoFast &f, int largura, int altura)
{
    f.CresceCaixaFiltros(largura, altura);
}

ListaNaturezas::ListaNaturezas(QWidget *pai)
{
    chbOperacoes = new QListWidget(pai);
    chbOperacoes->setObjectName(QStringLiteral("chbOperacoes"));
    chbxMarcarDesmarcar = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos"), pai);
    chbxMarcarDesmarcar->setObjectName(QStringLiteral("chbxMarcarDesmarcar"));
    chbxMarcarDesmarcar->setChecked(true);
    // The lambda captures `this`, so the ListaNaturezas must stay at its address while the list
    // widget lives. It listens to clicked, which setChecked does not emit; code that changes the
    // box has to update the entries itself.
    QObject::connect(chbxMarcarDesmarcar, &QCheckBox::clicked, chbOperacoes, [this](bool marcado) {
        for (int i = 0; i < chbOperacoes->count(); ++i)
            chbOperacoes->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    });
}

void ListaNaturezas::Preenche(const QList<TNaturezaVenda> &naturezas)
{
    // Stored in the same order as the rows added below, because Marcadas finds a nature by its row
    // number. Sorting or removing rows alone would break that match.
    m_naturezas = naturezas;
    chbOperacoes->clear();
    for (const TNaturezaVenda &n : naturezas) {
        auto *item = new QListWidgetItem(n.descricao, chbOperacoes);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

void ListaNaturezas::AplicaOpcoesDashboard(const QString &secao,
                                           const QList<QPair<QCheckBox *, QString>> &caixas,
                                           const std::function<void()> &depoisDasCaixas)
{
    const int funcionario = shared::CodigoFuncionarioLogado;
    for (const auto &[caixa, chave] : caixas) {
        caixa->setChecked(LeOpcaoDashboard(secao, chave, funcionario, caixa->isChecked()));
        // Setting the box in code does not fire its click handler, so its new state is copied to
        // the entries here.
        if (caixa == chbxMarcarDesmarcar)
            for (int i = 0; i < chbOperacoes->count(); ++i)
                chbOperacoes->item(i)->setCheckState(caixa->isChecked() ? Qt::Checked : Qt::Unchecked);
    }
    // Runs before the nature loop, which counts the rows afresh, so a callback that refills the
    // list still gets its entries restored.
    if (depoisDasCaixas)
        depoisDasCaixas();
    for (int i = 0; i < chbOperacoes->count(); ++i) {
        QListWidgetItem *n = chbOperacoes->item(i);
        // The entry's text is the key, so two natures with the same description share one stored
        // option. The current tick goes into the lookup, carrying over what the master box has
        // just set.
        n->setCheckState(LeOpcaoDashboard(secao, n->text(), funcionario, n->checkState() == Qt::Checked)
                             ? Qt::Checked
                             : Qt::Unchecked);
    }
}

void ListaNaturezas::GravaOpcoesDashboard(const QString &secao,
                                          const QList<QPair<QCheckBox *, QString>> &caixas) const
{
    const int funcionario = shared::CodigoFuncionarioLogado;
    for (const auto &[caixa, chave] : caixas)
        GravaOpcaoDashboard(secao, chave, funcionario, caixa->isChecked());
    for (int i = 0; i < chbOperacoes->count(); ++i) {
        const QListWidgetItem *n = chbOperacoes->item(i);
        GravaOpcaoDashboard(secao, n->text(), funcionario, n->checkState() == Qt::Checked);
    }
}

QList<TNaturezaVenda> ListaNaturezas::Marcadas() const
{
    QList<TNaturezaVenda> r;
    // Both bounds are checked so that a row without a matching nature is never used as an index.
    for (int i = 0; i < chbOperacoes->count() && i < m_naturezas.size(); ++i)
        if (chbOperacoes->item(i)->checkState() == Qt::Checked)
            r << m_naturezas[i];
    return r;
}

void NovoRelatorioVendas(shared::TformRelPadraoFast &f, void (*monta)(platform::report::Report &))
{
    // Assigning a new report destroys the previous one, so pointers to its bands or texts become
    // invalid. The standard base and period line come before `monta`, which can then build on the
    // page they prepare.
    f.frxReportPrincipal = std::make_unique<platform::report::Report>();
    shared::CriaRelatorioPadrao(*f.frxReportPrincipal);
    shared::AdicionaPeriodoRelatorio(*f.frxReportPrincipal);
    monta(*f.frxReportPrincipal);
}

void AbortaSeVazio(bool vazio)
{
    if (!vazio)
        return;
    shared::MostraMensagem(TextoSemDadosRelatorio(), shared::MessageKind::Information);
    // The exception leaves the caller at once, so nothing after AbortaSeVazio runs on an empty
    // result.
    throw platform::dataset::Abort();
}

TAguardeRelatorio::TAguardeRelatorio() : TAguardeRelatorio(QStringLiteral("Por favor, aguarde...")) {}

TAguardeRelatorio::TAguardeRelatorio(const QString &mensagem)
{
    shared::uFuncoesKv::MostraAguarde(0, mensagem, false, false);
}

TAguardeRelatorio::~TAguardeRelatorio()
{
    // Being in the destructor, this also runs when an exception such as Abort unwinds the scope.
    shared::FechaAguarde();
}

QCheckBox *CaixaFiltro(QWidget *pai, const char *nome, const QString &texto, int x, int y)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(QLatin1String(nome));
    // as wide as its text: a box beside it in the same row is never drawn over
    c->setGeometry(x, y, c->sizeHint().width(), 20);
    return c;
}

QComboBox *ListaFiltro(QWidget *pai, const char *nome, const QString &rotulo, int y)
{
    auto *l = new QLabel(rotulo, pai);
    // The label spans 280 to 340 and ends exactly where the list starts.
    l->setGeometry(280, y + 2, 60, 20);
    auto *c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setGeometry(340, y, 190, 24);
    return c;
}

namespace {

// Writes the box back to Data_Filtro.INI when the form it watches closes (closed, accepted or rejected, it
// is hidden).
class GuardaCaixaAutorizacao : public QObject
{
public:
    // The form is the parent and so deletes this object. The box is held as a plain pointer and
    // must live as long as the form can still be hidden.
    GuardaCaixaAutorizacao(QWidget *form, QCheckBox *caixa, const QString &chave)
        : QObject(form), m_caixa(caixa), m_chave(chave)
    {
        form->installEventFilter(this);
    }
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() == QEvent::Hide && alvo == parent())
            GravaFiltroDataAutorizacao(m_chave, m_caixa->isChecked());
        // Returning false lets the form handle the event as usual.
        return false;
    }

private:
    QCheckBox *m_caixa;
    QString m_chave;
};

} // namespace

void LembraCaixaAutorizacao(QWidget *form, QCheckBox *caixa, const QString &chave)
{
    // The stored value is loaded before the guard exists; from then on only hiding the form writes
    // it back.
    caixa->setChecked(LeFiltroDataAutorizacao(chave));
    new GuardaCaixaAutorizacao(form, caixa, chave);
}

QCheckBox *CriaCaixaGerencial(QWidget *pai)
{
    auto *c = new QCheckBox(QStringLiteral("Considerar ") + QStringLiteral("Pré Venda Gerencial"), pai);
    c->setObjectName(QStringLiteral("chbxDocGR"));
    return c;
}

} // namespace tavil::backoffice
