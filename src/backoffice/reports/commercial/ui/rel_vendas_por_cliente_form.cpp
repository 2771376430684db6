/*
 * Gathers the filters of the sales-by-customer report: document, salesperson, hours, product group
 * and a few switches. Each optional filter has a box that enables its controls, and Opcoes leaves
 * the salesperson, group and document type unset while their boxes are unticked. The document type
 * is kept in m_tipo, which the radio handlers maintain, instead of being derived from the radios.
 * FormShow fills the lists and default times, and CarregaConsultas must load m_dados before
 * ConfiguraRelatorio uses it.
 */
#include "backoffice/reports/commercial/ui/rel_vendas_por_cliente_form.h"

#include "backoffice/reports/commercial/ui/commercial_form_controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>

#include "backoffice/reports/commercial/commission_report.h"
#include "backoffice/reports/commercial/sales_by_customer.h"
#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "platform/dataset/dataset_error.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/stock_write_off.h"

namespace tavil::backoffice {

namespace {

// These texts are both the first entry of each list and the marker Opcoes compares against to mean
// "no filter", so entry and test must share the constant.
const QString kTodosVendedores = QStringLiteral("Todos os Vendedores");
const QString kTodosGrupos = QStringLiteral("Todos os grupos");

// Works for widgets whose constructor takes a text and a parent, such as check boxes, radio
// buttons and labels. The combo boxes and time editors have no such constructor and are built
// directly.
template <typename T> T *cria(QWidget *pai, const char *nome, const QString &texto, int x, int y, int w)
{
    auto *c = new T(texto, pai);
    c->setObjectName(QLatin1String(nome));
    c->setGeometry(x, y, w, 20);
    return c;
}

} // namespace

TformRelVendasPorClienteFast::TformRelVendasPorClienteFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelVendasPorClienteFast"));
    setWindowTitle(QStringLiteral("Relatório de Vendas por Cliente"));
    AmpliaCaixaFiltros(*this, 470, 454);
    QWidget *g = GroupBoxPrincipal1;
    cbDocumento = cria<QCheckBox>(g, "cbDocumento", QStringLiteral("Por documento:"), 10, 66, 200);
    // The explicit group gives cbDocumentoClick a handle for suspending exclusivity when it has to
    // clear every radio.
    auto *tipos = new QButtonGroup(this);
    rbCupom = cria<QRadioButton>(g, "rbCupom", QStringLiteral("Cupom"), 20, 90, 100);
    rbNFe = cria<QRadioButton>(g, "rbNFe", QStringLiteral("NF de Venda"), 120, 90, 110);
    rbNFCe = cria<QRadioButton>(g, "rbNFCe", QStringLiteral("NFCe"), 240, 90, 80);
    rbDocGR = cria<QRadioButton>(g, "rbDocGR", QStringLiteral("Venda Ger."), 330, 90, 120);
    for (QRadioButton *r : {rbCupom, rbNFe, rbNFCe, rbDocGR}) {
        tipos->addButton(r);
        r->setEnabled(false);
        connect(r, &QRadioButton::clicked, this, [this, r] { rbDocumentoClick(r); });
    }
    lNome = cria<QLabel>(g, "lNome", QStringLiteral("COO do Cupom:"), 20, 116, 120);
    eNumero = new QLineEdit(g);
    eNumero->setObjectName(QStringLiteral("eNumero"));
    eNumero->setGeometry(140, 114, 150, 24);
    // Limits the number to nine digits, which fits a 32-bit int.
    eNumero->setValidator(new QIntValidator(0, 999999999, eNumero));
    lNome->setEnabled(false);
    eNumero->setEnabled(false);
    cbVendedor = cria<QCheckBox>(g, "cbVendedor", QStringLiteral("Por vendedor:"), 10, 148, 200);
    cbxVendedor = new QComboBox(g);
    cbxVendedor->setObjectName(QStringLiteral("cbxVendedor"));
    cbxVendedor->setGeometry(20, 170, 440, 24);
    cbxVendedor->setEnabled(false);
    cbHora = cria<QCheckBox>(g, "cbHora", QStringLiteral("Por hora:"), 10, 202, 200);
    cria<QLabel>(g, "lHoraInicial", QStringLiteral("Hora inicial:"), 20, 226, 90);
    hrInicial = new QTimeEdit(g);
    hrInicial->setObjectName(QStringLiteral("hrInicial"));
    hrInicial->setGeometry(110, 224, 100, 24);
    cria<QLabel>(g, "lHoraFinal", QStringLiteral("Hora final:"), 230, 226, 80);
    hrFinal = new QTimeEdit(g);
    hrFinal->setObjectName(QStringLiteral("hrFinal"));
    hrFinal->setGeometry(310, 224, 100, 24);
    for (QTimeEdit *h : {hrInicial, hrFinal}) {
        h->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        h->setEnabled(false);
    }
    cbCdiversos =
        cria<QCheckBox>(g, "cbCdiversos", QStringLiteral("Considerar: (0) Clientes diversos"), 10, 258, 300);
    chbxDocGR = CriaCaixaGerencial(g);
    chbxDocGR->setGeometry(10, 282, 300, 20);
    // Both management controls stay hidden until FormShow knows whether those documents are
    // active.
    chbxDocGR->setVisible(false);
    rbDocGR->setVisible(false);
    cbFormasPagamento =
        cria<QCheckBox>(g, "cbFormasPagamento", QStringLiteral("Detalhar formas de pagamento"), 10, 306, 300);
    chbxPorGrupo = cria<QCheckBox>(g, "chbxPorGrupo", QStringLiteral("Por grupo:"), 10, 330, 200);
    cbxGrupo = new QComboBox(g);
    cbxGrupo->setObjectName(QStringLiteral("cbxGrupo"));
    cbxGrupo->setGeometry(20, 352, 440, 24);
    cbxGrupo->setEnabled(false);
    connect(cbDocumento, &QCheckBox::clicked, this, [this] { cbDocumentoClick(); });
    // toggled also fires when the box is changed from code, so the list's enabled state follows
    // the tick in either case.
    connect(cbVendedor, &QCheckBox::toggled, cbxVendedor, &QWidget::setEnabled);
    connect(chbxPorGrupo, &QCheckBox::toggled, cbxGrupo, &QWidget::setEnabled);
    connect(cbHora, &QCheckBox::toggled, this, [this](bool ligado) {
        hrInicial->setEnabled(ligado);
        hrFinal->setEnabled(ligado);
    });
    DesceAbaixoDoPeriodo(*this);
    MontaRelVendasCliente(*frxReportPrincipal);
}

void TformRelVendasPorClienteFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    const bool gerenciais = shared::DocumentosGRAtivos();
    chbxDocGR->setVisible(gerenciais);
    rbDocGR->setVisible(gerenciais);
    dtpInicial->setDate(QDate::currentDate().addDays(-30));
    dtpFinal->setDate(QDate::currentDate());
    const QTime agora = QTime::currentTime();
    hrFinal->setTime(agora);
    // 0.09 of 86400 seconds is 7776, or 2 h 9 min 36 s: at 10:00:00 the start is 07:50:24. QTime
    // wraps within the day, so at 01:00:00 it is 22:50:24.
    hrInicial->setTime(agora.addSecs(-7776)); // 0,09 day
    // Emptied first because the form can be shown more than once; otherwise the entries would be
    // repeated.
    cbxVendedor->clear();
    cbxVendedor->addItem(kTodosVendedores);
    for (const TVendedorComissao &v : VendedoresComissao(Conexao()))
        cbxVendedor->addItem(v.nome.trimmed().left(60).leftJustified(60, QLatin1Char(' ')));
    cbxGrupo->clear();
    cbxGrupo->addItem(kTodosGrupos);
    for (const QString &grupo : GruposVendasCliente(Conexao()))
        cbxGrupo->addItem(grupo.left(50).leftJustified(50, QLatin1Char(' ')));
}

void TformRelVendasPorClienteFast::rbDocumentoClick(QRadioButton *radio)
{
    struct Tipo
    {
        QRadioButton *radio;
        const char *tipo, *rotulo;
    };
    // One row per radio holds the type code passed to the loader and the caption for the number
    // field. The captions contain accented letters, hence fromUtf8 instead of the Latin-1
    // conversion used for the codes.
    for (const Tipo &t : {Tipo{rbCupom, "CUPOM", "COO do Cupom:"}, Tipo{rbNFe, "NFVenda", "Número da NF:"},
                          Tipo{rbNFCe, "NFCe", "Número da NFCe:"}, Tipo{rbDocGR, "Doc", "Número doc:"}})
        if (t.radio == radio) {
            m_tipo = QLatin1String(t.tipo);
            lNome->setText(QString::fromUtf8(t.rotulo));
        }
    // Searching for a management document needs those sales included. Choosing another type
    // afterwards does not untick the box.
    if (radio == rbDocGR)
        chbxDocGR->setChecked(true);
    eNumero->setFocus();
}

void TformRelVendasPorClienteFast::cbDocumentoClick()
{
    const bool ligado = cbDocumento->isChecked();
    // The list type is spelled out because the pointers have different classes and a plain braced
    // list could not deduce a common one. Enabling comes before rbDocumentoClick, since a disabled
    // field cannot take the focus.
    for (QWidget *w : std::initializer_list<QWidget *>{rbCupom, rbNFe, rbNFCe, rbDocGR, lNome, eNumero})
        w->setEnabled(ligado);
    eNumero->clear();
    if (ligado) {
        // setChecked emits no clicked signal, so the handler is called directly to set the type
        // and the caption.
        rbNFe->setChecked(true);
        rbDocumentoClick(rbNFe);
        return;
    }
    auto *grupo = rbCupom->group();
    // An exclusive group refuses to uncheck its current button, so exclusivity is lifted while all
    // four are cleared and then restored.
    grupo->setExclusive(false);
    for (QRadioButton *r : {rbCupom, rbNFe, rbNFCe, rbDocGR})
        r->setChecked(false);
    grupo->setExclusive(true);
    lNome->clear();
    m_tipo.clear();
}

TOpcoesVendasCliente TformRelVendasPorClienteFast::Opcoes() const
{
    TOpcoesVendasCliente o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    o.clientes = IdentificadoresDe(m_identificadores);
    // The filter is set only for a real name; the "all" entry counts as no filter even with the
    // box ticked. The trimmed text holds at most the 60 characters kept by FormShow.
    if (cbVendedor->isChecked() && cbxVendedor->currentText().trimmed() != kTodosVendedores)
        o.vendedor = cbxVendedor->currentText().trimmed();
    if (chbxPorGrupo->isChecked() && cbxGrupo->currentText().trimmed() != kTodosGrupos)
        o.grupo = cbxGrupo->currentText().trimmed();
    o.clientesDiversos = cbCdiversos->isChecked();
    if (cbDocumento->isChecked())
        o.tipo = m_tipo;
    // Copied without a test because cbDocumentoClick empties the field and disables it when the
    // document filter is switched off.
    o.numero = eNumero->text().trimmed();
    // The times are passed on in any case; porHora says whether the hour filter was ticked.
    o.porHora = cbHora->isChecked();
    o.horaInicial = hrInicial->time();
    o.horaFinal = hrFinal->time();
    o.gerencial = chbxDocGR->isChecked();
    o.formasPagamento = cbFormasPagamento->isChecked();
    return o;
}

void TformRelVendasPorClienteFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        // The block ends aguarde before the message box can open.
        TAguardeRelatorio aguarde;
        m_dados = CarregaVendasCliente(Conexao(), Opcoes());
    }
    if (m_dados.vendas->rowCount() == 0) {
        shared::MostraMensagem(TextoSemDadosRelatorio(), shared::MessageKind::Information);
        throw platform::dataset::Abort();
    }
}

void TformRelVendasPorClienteFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    // The options are built again from the controls, so these must match the state used to load
    // m_dados.
    ConfiguraRelVendasCliente(*frxReportPrincipal, Opcoes(), m_dados);
}

} // namespace tavil::backoffice
