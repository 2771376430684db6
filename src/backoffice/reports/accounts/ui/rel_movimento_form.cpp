/*
 * One form serves four outputs, chosen by three radio buttons, with the summary when none is
 * checked. Validacoes, CarregaConsultas and ConfiguraRelatorio each test the same buttons, so a
 * new option has to be added to all three. Loading replaces the report object, builds the chosen
 * design and fills the matching members; configuring then binds those members. The receipts per
 * bank differ: they are written to files during loading, which ends by throwing Abort. Their card
 * rates come from a dialog that is kept alive after it closes.
 */
#include "backoffice/reports/accounts/ui/rel_movimento_form.h"

#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "backoffice/reports/accounts/accountant_files.h"
#include "backoffice/reports/accounts/ui/card_fees_form.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "platform/dataset/dataset_error.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/reports/report_base.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

namespace {

// The button belongs to its parent widget. Qt makes radio buttons of one parent exclusive, so at
// most one option is checked, and none is checked here.
QRadioButton *opcao(QWidget *pai, const char *nome, const QString &texto, const QString &dica, int y)
{
    auto *r = new QRadioButton(texto, pai);
    r->setObjectName(QLatin1String(nome));
    r->setToolTip(dica);
    r->setGeometry(10, y, 380, 22);
    return r;
}

} // namespace

TFormRelMovimento::TFormRelMovimento(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("FormRelMovimento"));
    setWindowTitle(QStringLiteral("Relatório Movimento (Contabilidade)"));
    AmpliaCaixaFiltros(*this, 400, 232);
    rbDetalhado = opcao(GroupBoxPrincipal1, "rbDetalhado", QStringLiteral("Contas a receber (separado por banco)"),
                        QStringLiteral("Formato Excel"), 122);
    rbRTF = opcao(GroupBoxPrincipal1, "rbRTF", QStringLiteral("Clientes em aberto (cliente por cliente)"),
                  QStringLiteral("Formato PDF"), 146);
    rbContasPagas = opcao(GroupBoxPrincipal1, "rbContasPagas", QStringLiteral("Contas Pagas"), QString(), 170);
    btnTaxasCartao = new QPushButton(QStringLiteral("Taxas Cartões"), GroupBoxPrincipal1);
    btnTaxasCartao->setObjectName(QStringLiteral("btnTaxasCartao"));
    btnTaxasCartao->setGeometry(10, 196, 120, 26);
    btnTaxasCartao->setVisible(false);
    for (QRadioButton *r : {rbDetalhado, rbRTF, rbContasPagas})
        connect(r, &QRadioButton::clicked, this, [this] { rbDetalhadoClick(); });
    connect(btnTaxasCartao, &QPushButton::clicked, this, [this] { btnTaxasCartaoClick(); });
}

// Defined here because the header just forward-declares the dialog class, and unique_ptr needs the
// complete type to delete it. The member is destroyed before the QWidget base deletes its
// children, so the dialog, also a child of this form, is not deleted twice.
TFormRelMovimento::~TFormRelMovimento() = default;

void TFormRelMovimento::btnTaxasCartaoClick()
{
    // a new dialog at every press: its rates are those of this opening's "OK", 0 when it closes without one
    m_taxas = std::make_unique<TFormTaxasCartoesRel>(this);
    // The result of exec is not used: the rates are read later from the dialog object, which
    // therefore has to outlive its closing.
    m_taxas->exec();
}

// Copies the dialog's fields into the structure the file generator takes. Without a dialog the
// default structure is returned.
TTaxasCartaoMovimento TFormRelMovimento::Taxas() const
{
    TTaxasCartaoMovimento t;
    if (!m_taxas)
        return t;
    const TFormTaxasCartoesRel &d = *m_taxas;
    // Each of these brands takes its three rates in the order credit, 6x, 12x; Diners has a single
    // rate.
    t.visa = {d.cVisaCredito, d.cVisaCredito6x, d.cVisaCredito12x};
    t.mastercard = {d.cMastercardCredito, d.cMastercardCredito6x, d.cMastercardCredito12x};
    t.american = {d.cAmericanCredito, d.cAmericanCredito6x, d.cAmericanCredito12x};
    t.elo = {d.cEloCredito, d.cEloCredito6x, d.cEloCredito12x};
    t.hipercard = {d.cHipercardCredito, d.cHipercardCredito6x, d.cHipercardCredito12x};
    t.diners = d.cDiners;
    return t;
}

// Runs for a click on any of the three options, so leaving the receipts also hides the rates
// button. Clicking the already checked option signals again and opens a new dialog, dropping the
// earlier rates.
void TFormRelMovimento::rbDetalhadoClick()
{
    btnTaxasCartao->setVisible(rbDetalhado->isChecked());
    // choosing the receipts per bank asks for the card rates at once
    if (rbDetalhado->isChecked())
        btnTaxasCartaoClick();
}

// The qualified call to TformRelPadraoFast skips the direct base on purpose, since that is where
// the period check sits.
void TFormRelMovimento::Validacoes()
{
    // the options run without the period check
    if (rbRTF->isChecked() || rbDetalhado->isChecked() || rbContasPagas->isChecked())
        return TformRelPadraoFast::Validacoes();
    TformRelPadraoPeriodoFast::Validacoes();
}

// The old report object is destroyed here, so no pointer or reference to it may be kept across a
// load.
void TFormRelMovimento::CarregaConsultas()
{
    // a fresh design each time: the summary or the open receivables
    frxReportPrincipal = std::make_unique<platform::report::Report>();
    shared::CriaRelatorioPadrao(*frxReportPrincipal);
    shared::AdicionaPeriodoRelatorio(*frxReportPrincipal);
    TformRelPadraoPeriodoFast::CarregaConsultas();
    if (rbDetalhado->isChecked()) {
        // the files are the output: written, listed, and no preview follows
        TArquivosMovimento arquivos;
        {
            // The wait object lives just while the files are written and is gone before the
            // message boxes open.
            TAguardeRelatorio aguarde;
            arquivos = GeraArquivosMovimento(Conexao(), dtpInicial->date(), dtpFinal->date(), Taxas(),
                                             shared::PastaLocal + QStringLiteral("Exportacao/"));
        }
        shared::MostraMensagem(MensagemArquivosMovimento(arquivos), shared::MessageKind::Information);
        // The warning comes in addition to the list of files above, not instead of it.
        if (!arquivos.completo)
            shared::MostraMensagem(QStringLiteral("Não foi possível gravar todos os arquivos em %1.")
                                       .arg(arquivos.pasta),
                                   shared::MessageKind::Warning);
        // Leaves by exception, so none of the report members below are loaded for this option.
        throw platform::dataset::Abort();
    }
    TAguardeRelatorio aguarde;
    if (rbContasPagas->isChecked()) {
        MontaRelContasPagas(*frxReportPrincipal);
        qryPagas = CarregaContasPagasMovimento(Conexao(), dtpInicial->date(), dtpFinal->date());
        return;
    }
    if (rbRTF->isChecked()) {
        MontaRelClientesEmAberto(*frxReportPrincipal);
        // Takes the final date alone, because this listing shows what is open at that date; the
        // initial date is passed on later, in the layout.
        qryContasClientesRTF = CarregaClientesEmAberto(Conexao(), dtpFinal->date());
        return;
    }
    // Reached when no option is checked: the summary needs both the computed totals and the
    // payables per supplier.
    MontaRelResumoMovimento(*frxReportPrincipal);
    Resumo = CalculaResumoMovimento(Conexao(), dtpInicial->date(), dtpFinal->date());
    qryCTA_PAGAR = CarregaPagarPorFornecedor(Conexao(), dtpInicial->date(), dtpFinal->date());
}

// Expects the same option to be checked as during loading, because each branch reads the member
// that its own loading branch filled.
void TFormRelMovimento::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    if (rbContasPagas->isChecked()) {
        const TEmpresaContasPagas dados = EmpresaContasPagas(Conexao());
        const QString empresa = dados.empresa;
        sFantasia = dados.fantasia;
        ConfiguraRelContasPagas(*frxReportPrincipal, qryPagas, empresa);
        // the spreadsheet goes with the report
        const QString pasta = shared::PastaLocal + QStringLiteral("Exportacao/");
        // Creates missing parent folders too, and succeeds when the folder already exists.
        QDir().mkpath(pasta);
        // The name is built from the trade name and the initial date; the final date plays no part
        // in it.
        const QString arquivo = NomeArquivoContasPagas(sFantasia, dtpInicial->date());
        if (ExportaContasPagas(qryPagas, pasta + arquivo))
            shared::MostraMensagem(QStringLiteral("Arquivos gerados em: ") + pasta + arquivo,
                                   shared::MessageKind::Information);
        else
            shared::MostraMensagem(QStringLiteral("Não foi possível gravar %1.").arg(pasta + arquivo),
                                   shared::MessageKind::Warning);
        return;
    }
    if (rbRTF->isChecked())
        ConfiguraRelClientesEmAberto(*frxReportPrincipal, qryContasClientesRTF, dtpInicial->date(),
                                     dtpFinal->date());
    else
        ConfiguraRelResumoMovimento(*frxReportPrincipal, Resumo, qryCTA_PAGAR, dtpInicial->date(),
                                    dtpFinal->date());
}

} // namespace tavil::backoffice
