/*
 * Runs three forms that keep tax indicators, operation natures and fiscal benefit codes. The
 * constructors build the controls, FormShow fills the lists and then loads the data, and saving
 * copies the controls into a record that a storing routine accepts or refuses; a refusal leaves
 * the fields open for correction. The first two forms edit one record, whose identifier must be in
 * place before FormShow runs (0 starts a new one), and close once it is stored. The third stays
 * open: it lists the stored codes and switches between the grid and an entry panel, with only one
 * of them enabled at a time.
 */
#include "backoffice/registrations/tax/ui/tax_forms.h"
#include "backoffice/registrations/tax/consultas_tributos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/tax/ui/tax_widgets.h"
#include "backoffice/registrations/tax/ui/uma_taxa.h"
#include "platform/core/convert_error.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/ui/header_caption.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/desktop_helpers.h"

namespace tavil::backoffice {

using platform::MessageKind;

// --- indicator -----------------------------------------------------------------------------------------

TFormCadIndicadorTributacao::TFormCadIndicadorTributacao(QWidget *parent)
    : TFPadraoFormGeral(parent), FindicadorTributacao(*shared::ConexaoPrincipal)
{
    setWindowTitle(QStringLiteral("Cadastro Indicador de Tributação"));
    pnlPrincipal = new QWidget(Conteudo());
    pnlPrincipal->setObjectName(QStringLiteral("pnlPrincipal"));
    (new QVBoxLayout(Conteudo()))->addWidget(pnlPrincipal);
    auto *grade = new QGridLayout(pnlPrincipal);
    // Puts a titled box in one cell of the 2-column grid and returns its form layout, so the calls
    // that follow add their rows to that box. An empty title gives a plain frame.
    auto grupo = [&](const char *titulo, int linha, int coluna) {
        auto *g = new QGroupBox(QString::fromUtf8(titulo), pnlPrincipal);
        grade->addWidget(g, linha, coluna);
        return new QFormLayout(g);
    };
    auto *topo = grupo("", 0, 0);
    edtDescricao = NovoEdit(pnlPrincipal, topo, "edtDescricao", "Descrição", 70);
    edtIdTributacao = NovoEdit(pnlPrincipal, topo, "edtIdTributacao", "Código");
    // The identifier is only shown here: CarregaTela fills it and btngravarClick does not read it
    // back.
    edtIdTributacao->setEnabled(false);
    edtIdTributacao->setAlignment(Qt::AlignRight);
    cbAtivo = new QCheckBox(QStringLiteral("Ativo"), pnlPrincipal);
    cbAtivo->setObjectName(QStringLiteral("cbAtivo"));
    topo->addRow(cbAtivo);
    auto *cfe = grupo("Situação Tributária - CFe e NFe Não Contribuinte", 1, 0);
    dblCSTCFe = NovoCombo(pnlPrincipal, cfe, "dblCSTCFe", "CST CFe");
    dblCSOSCFe = NovoCombo(pnlPrincipal, cfe, "dblCSOSCFe", "CSOSN CFe");
    edtCodBenefCFe = NovoEdit(pnlPrincipal, cfe, "edtCodBenefCFe", "Cód. benefic. (CFe)", 10);
    sbAddCodBeneficioNFCe = new QPushButton(QStringLiteral("..."), pnlPrincipal);
    sbAddCodBeneficioNFCe->setObjectName(QStringLiteral("sbAddCodBeneficioNFCe"));
    sbAddCodBeneficioNFCe->setToolTip(QStringLiteral("Busca Cód. Benefic. (CFe)"));
    cfe->addRow(QString(), sbAddCodBeneficioNFCe);
    dblTaxaUFNContrib =
        NovoCombo(pnlPrincipal, cfe, "dblTaxaUFNContrib", "Taxa ICMS/ISS CFe / NFe Não Contrib");
    auto *nfe = grupo("Situação Tributária - NFe (Contribuinte)", 1, 1);
    dblCSTNFe = NovoCombo(pnlPrincipal, nfe, "dblCSTNFe", "CST NFe");
    dblCSOSNNFe = NovoCombo(pnlPrincipal, nfe, "dblCSOSNNFe", "CSOSN NFe");
    edtCodBenefNFe = NovoEdit(pnlPrincipal, nfe, "edtCodBenefNFe", "Cód. benefic. (NFe)", 10);
    sbAddCodBeneficio = new QPushButton(QStringLiteral("..."), pnlPrincipal);
    sbAddCodBeneficio->setObjectName(QStringLiteral("sbAddCodBeneficio"));
    sbAddCodBeneficio->setToolTip(QStringLiteral("Busca Cód. Benefic. (NFe)"));
    nfe->addRow(QString(), sbAddCodBeneficio);
    dblTaxaUFContrib = NovoCombo(pnlPrincipal, nfe, "dblTaxaUFContrib", "Taxa ICMS/ISS (Contrib)");
    auto *pis = grupo("PIS / COFINS", 2, 0);
    edtCOFINS = NovoEdit(pnlPrincipal, pis, "edtCOFINS", "% COFINS");
    dblCSTCOFINS = NovoCombo(pnlPrincipal, pis, "dblCSTCOFINS", "CST COFINS");
    edtPIS = NovoEdit(pnlPrincipal, pis, "edtPIS", "% PIS");
    dblCSTPIS = NovoCombo(pnlPrincipal, pis, "dblCSTPIS", "CST PIS");
    edtNatReceita = NovoEdit(pnlPrincipal, pis, "edtNatReceita", "Nat. Receita", 3);
    // Kept so that HabilitaNatReceita can grey the caption together with its edit. labelForField
    // returns null when the row has no label, which is why the pointer is tested there.
    lblNatReceita = pis->labelForField(edtNatReceita);
    auto *ipi = grupo("IPI", 2, 1);
    edtIPI = NovoEdit(pnlPrincipal, ipi, "edtIPI", "% IPI");
    dblCSTIPI = NovoCombo(pnlPrincipal, ipi, "dblCSTIPI", "CST IPI");
    dblCENQ = NovoCombo(pnlPrincipal, ipi, "dblCENQ", "CENQ");
    edtExcFiscal = NovoEdit(pnlPrincipal, ipi, "edtExcFiscal", "Exc. Fiscal", 3);
    auto *outros = grupo("Outros", 3, 0);
    dblTaxaUFPartilha = NovoCombo(pnlPrincipal, outros, "dblTaxaUFPartilha", "Taxa ICMS Partilha");
    dblTaxaUFFCP = NovoCombo(pnlPrincipal, outros, "dblTaxaUFFCP", "Taxa FCP");
    dblCFOP_PDV = NovoCombo(pnlPrincipal, outros, "dblCFOP_PDV", "CFOP ECF");
    dblCFOP_NF = NovoCombo(pnlPrincipal, outros, "dblCFOP_NF", "CFOP NF");
    auto *outros2 = grupo("", 3, 1);
    edtMVA = NovoEdit(pnlPrincipal, outros2, "edtMVA", "% MVA");
    edtAliqInterna = NovoEdit(pnlPrincipal, outros2, "edtAliqInterna", "% Alíq ICMS Destino");
    dblID_MOTIVO_DESO = NovoCombo(pnlPrincipal, outros2, "dblID_MOTIVO_DESO", "Motivo desoneração");
    ComboBoxEscala = NovoCombo(pnlPrincipal, outros2, "ComboBoxEscala", "Indicador de Escala");
    // Index 0 is the blank choice. Saving stores the first letter of the item, so "R-Relevante" is
    // kept as "R" and the blank one as an empty text; a new item needs a first letter of its own.
    ComboBoxEscala->addItems({QString(), QStringLiteral("R-Relevante")});
    // The panel is a child of the form and belongs to no layout, so it can float over the fields.
    // MostraCodigosBeneficio places it by hand and raises it.
    pnlCodBeneficio = new QWidget(this);
    pnlCodBeneficio->setObjectName(QStringLiteral("pnlCodBeneficio"));
    auto *painelCodigos = new QVBoxLayout(pnlCodBeneficio);
    dbgCodBeneficio = new QListWidget(pnlCodBeneficio);
    dbgCodBeneficio->setObjectName(QStringLiteral("dbgCodBeneficio"));
    painelCodigos->addWidget(new QLabel(QStringLiteral("Código Benef."), pnlCodBeneficio));
    painelCodigos->addWidget(dbgCodBeneficio);
    pnlCodBeneficio->setAutoFillBackground(true);
    pnlCodBeneficio->resize(160, 180);
    pnlCodBeneficio->hide();
    // Both search buttons share one list of codes; the edit passed here is the one that receives
    // the choice.
    connect(sbAddCodBeneficio, &QPushButton::clicked, this,
            [this] { MostraCodigosBeneficio(edtCodBenefNFe); });
    connect(sbAddCodBeneficioNFCe, &QPushButton::clicked, this,
            [this] { MostraCodigosBeneficio(edtCodBenefCFe); });
    connect(dbgCodBeneficio, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { EscolheCodigoBeneficio(item->text()); });
    // the focus leaving the list of codes closes it
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
        // The list closes only when the focus lands on another widget of this same form. A null
        // widget (no focus left in the application) or a widget of another window, such as a
        // message, leaves it open, and so does the focus moving between the panel and its own
        // children.
        if (pnlCodBeneficio->isVisible() && agora && agora->window() == this && agora != pnlCodBeneficio &&
            !pnlCodBeneficio->isAncestorOf(agora))
            pnlCodBeneficio->hide();
    });
    // editingFinished comes with Enter or with the loss of focus, so a number is checked and
    // rewritten as soon as the user leaves it. btngravarClick repeats the check on the same five
    // edits, and the two lists must stay equal.
    for (auto *e : {edtIPI, edtCOFINS, edtPIS, edtMVA, edtAliqInterna})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { FormataValorEdit(e); });
    // One rule reads both CSTs, so a change in either of them has to run it again.
    connect(dblCSTPIS, &QComboBox::currentIndexChanged, this, [this] { HabilitaNatReceita(); });
    connect(dblCSTCOFINS, &QComboBox::currentIndexChanged, this, [this] { HabilitaNatReceita(); });
    // This must come after the last NovoCombo, because findChildren sees only the combos that
    // already exist. It searches the whole tree, so the combos inside the group boxes are found
    // too.
    for (QComboBox *lista : pnlPrincipal->findChildren<QComboBox *>())
        DeleteLimpaEscolha(lista);
    btnCancelar->setText(QStringLiteral("Cancelar"));
    btnCancelar->show();
    resize(900, 560);
}

// Fills the combos, reads or starts the record and then shows it. The order matters: CarregaTela
// selects items by code, which needs the lists to be loaded already.
void TFormCadIndicadorTributacao::FormShow()
{
    TFPadraoFormGeral::FormShow();
    CarregaCombo(dblCSTNFe, TTabelaFiscal::CST);
    CarregaCombo(dblCSTCFe, TTabelaFiscal::CST);
    CarregaCombo(dblCSOSNNFe, TTabelaFiscal::CSOSN);
    CarregaCombo(dblCSOSCFe, TTabelaFiscal::CSOSN);
    for (auto *c : {dblTaxaUFContrib, dblTaxaUFNContrib, dblTaxaUFPartilha, dblTaxaUFFCP})
        CarregaCombo(c, TTabelaFiscal::TaxasICMS);
    CarregaCombo(dblCSTIPI, TTabelaFiscal::CSTIPI);
    CarregaCombo(dblCENQ, TTabelaFiscal::CENQ);
    CarregaCombo(dblCSTPIS, TTabelaFiscal::CSTPIS);
    CarregaCombo(dblCSTCOFINS, TTabelaFiscal::CSTCOFINS);
    CarregaCombo(dblCFOP_NF, TTabelaFiscal::CFOPsSaidaEstadual);
    CarregaCombo(dblCFOP_PDV, TTabelaFiscal::CFOPsSaidaEstadual);
    CarregaCombo(dblID_MOTIVO_DESO, TTabelaFiscal::MotivoDesoneracao);
    // An identifier set before the form is shown reads that indicator; 0 starts a new one. Either
    // way the record is ready before CarregaTela copies it to the screen.
    if (FindicadorTributacao.idTributacao != 0)
        FindicadorTributacao.consulta();
    else
        FindicadorTributacao.novo();
    CarregaTela();
    // A disabled panel keeps its children disabled as well, and a disabled edit cannot take the
    // focus.
    if (pnlPrincipal->isEnabled())
        edtDescricao->setFocus();
}

// Copies the record to the controls, the reverse of the assignments in btngravarClick. A field
// added to one of them needs its pair in the other, or its stored value is lost or never shown.
void TFormCadIndicadorTributacao::CarregaTela()
{
    const auto &it = FindicadorTributacao;
    // IPI, COFINS and PIS show a rate only when it is above zero: a stored 0 gives an empty edit.
    // MVA and the internal rate do not pass through here, as saving requires a number in both.
    auto percentual = [](const QString &texto) {
        const auto v = TIndicadorTributacao::Percentual(texto);
        return v > platform::Currency() ? TextoValor(v) : QString();
    };
    edtDescricao->setText(it.descricao);
    edtIdTributacao->setText(QString::number(it.idTributacao));
    SelecionaCodigo(dblCSTNFe, it.CSTNFe);
    SelecionaCodigo(dblCSTCFe, it.CSTCFe);
    SelecionaCodigo(dblCSOSNNFe, it.CSOSNNFe);
    SelecionaCodigo(dblCSOSCFe, it.CSOSNCFe);
    SelecionaCodigo(dblTaxaUFContrib, it.idCtiContrib);
    SelecionaCodigo(dblTaxaUFNContrib, it.idCtiNContrib);
    SelecionaCodigo(dblTaxaUFPartilha, it.idCtiPartilha);
    SelecionaCodigo(dblTaxaUFFCP, it.idCtiFCP);
    SelecionaCodigo(dblCSTIPI, it.CSTIPI);
    SelecionaCodigo(dblCENQ, it.CENQ);
    SelecionaCodigo(dblCSTPIS, it.CSTPIS);
    SelecionaCodigo(dblCSTCOFINS, it.CSTCOFINS);
    SelecionaCodigo(dblCFOP_NF, it.CFOPNF);
    SelecionaCodigo(dblCFOP_PDV, it.CFOPPDV);
    // 0 stands for no reason chosen and selects nothing. Saving closes the circle: an empty code
    // turned into an integer gives 0 again.
    SelecionaCodigo(dblID_MOTIVO_DESO, it.idMotivoDeso ? QString::number(it.idMotivoDeso) : QString());
    edtCodBenefCFe->setText(it.CodBeneficioCFe);
    edtCodBenefNFe->setText(it.CodBeneficioNFe);
    edtIPI->setText(percentual(it.IPI));
    edtCOFINS->setText(percentual(it.COFINS));
    edtPIS->setText(percentual(it.PIS));
    // A negative value means that there is no exception, while 0 is a real one and is shown.
    // Saving turns blank or unreadable text into -1, so blank is stored as -1 and comes back
    // blank, and "0" comes back as "0".
    edtExcFiscal->setText(it.EXTIPI >= 0 ? QString::number(it.EXTIPI) : QString());
    // Set after the two CSTs: selecting them can run HabilitaNatReceita, which clears this edit
    // while neither CST asks for a nature. The call at the end of the method then applies the rule
    // to the loaded values.
    edtNatReceita->setText(it.NatReceita);
    edtMVA->setText(TextoValor(it.MVA));
    edtAliqInterna->setText(TextoValor(it.aliqInterna));
    // The first scale item that begins with the stored letter (none for an empty or unknown one).
    int escala = 0;
    // The search starts at 1 to pass over the blank item. The test for an empty letter is needed
    // because every text starts with an empty prefix, so without it an indicator with no scale
    // would take item 1. A stored "r" or "R" finds "R-Relevante" at index 1.
    for (int i = 1; i < ComboBoxEscala->count() && !it.IndEscala.isEmpty(); ++i)
        if (ComboBoxEscala->itemText(i).startsWith(it.IndEscala, Qt::CaseInsensitive)) {
            escala = i;
            break;
        }
    ComboBoxEscala->setCurrentIndex(escala);
    // Only "A" counts as active here; an empty or different status leaves the box clear, and
    // saving then writes "I".
    cbAtivo->setChecked(it.status == QLatin1String("A"));
    HabilitaNatReceita();
}

// Opens the floating list of codes beside the edit that asked for it and remembers that edit for
// EscolheCodigoBeneficio. The codes are read again at each opening, so newly stored ones appear.
void TFormCadIndicadorTributacao::MostraCodigosBeneficio(QLineEdit *destino)
{
    m_destinoCodigo = destino;
    dbgCodBeneficio->clear();
    dbgCodBeneficio->addItems(TConsultasTributos(ConexaoTributos()).CodigosBeneficio());
    // The panel's left side goes 5 pixels to the right of the edit and its bottom 11 pixels below
    // the edit's top, in form coordinates. For an edit at (100, 300) that is 200 wide, the corner
    // is (305, 311) and a panel 180 high starts at y = 131. With the edit at y = 50 the result
    // would be -119, so it is held at 0 and the top stays in view.
    const QPoint canto = destino->mapTo(this, QPoint(destino->width() + 5, 11));
    pnlCodBeneficio->move(canto.x(), std::max(0, canto.y() - pnlCodBeneficio->height()));
    pnlCodBeneficio->raise();
    pnlCodBeneficio->show();
    // Closing depends on this: the list hides when the focus later moves to another field, so the
    // focus has to be inside it first.
    dbgCodBeneficio->setFocus();
}

// Hands the double-clicked code to the edit that opened the list.
void TFormCadIndicadorTributacao::EscolheCodigoBeneficio(const QString &codigo)
{
    if (m_destinoCodigo) {
        m_destinoCodigo->setText(codigo);
        // The focus goes to the edit while the panel is still visible. Hiding a panel that holds
        // the focus would make Qt pass it to some other widget. This move alone already closes the
        // list through the focus rule; the hide below also covers the case with no destination.
        m_destinoCodigo->setFocus();
    }
    pnlCodBeneficio->hide();
}

// Checks and rewrites one numeric edit. Returns true for blank text, which stays blank, and for a
// number, which is rewritten with two decimals. A refused text brings a message, is cleared and
// gets the focus back, and the result is false. Whether blank is acceptable is up to the caller:
// saving tests MVA and the internal rate again.
bool TFormCadIndicadorTributacao::FormataValorEdit(QLineEdit *edit)
{
    const QString texto = edit->text().trimmed();
    if (texto.isEmpty())
        return true;
    platform::Currency valor;
    // A point is refused before the conversion is tried, so "1.500" is never read, neither as one
    // and a half nor as fifteen hundred.
    if (texto.contains(u'.') || !platform::TryStrToCurr(texto, &valor)) {
        shared::MostraMensagem(QStringLiteral("Valor inválido."), MessageKind::Information);
        edit->clear();
        edit->setFocus();
        return false;
    }
    // Without thousands separators: the text must read again when the form is saved.
    edit->setText(platform::FormatFloat(QStringLiteral("0.00"), valor));
    return true;
}

// The revenue nature applies when the PIS or the COFINS CST is one of 04 to 09. With PIS 06 and
// COFINS 01 the edit is open; with 01 in both it is disabled. Only the first two characters of the
// selected code are compared, and with no selection nothing matches.
void TFormCadIndicadorTributacao::HabilitaNatReceita()
{
    static const QStringList comNatureza = {"04", "05", "06", "07", "08", "09"};
    const bool habilita = comNatureza.contains(CodigoSelecionado(dblCSTPIS).left(2)) ||
                          comNatureza.contains(CodigoSelecionado(dblCSTCOFINS).left(2));
    edtNatReceita->setEnabled(habilita);
    if (lblNatReceita)
        lblNatReceita->setEnabled(habilita);
    // A disabled edit must not keep an old value, since btngravarClick stores its text without
    // looking at the CSTs.
    if (!habilita)
        edtNatReceita->clear();
}

// Saves in three steps: the five numeric edits are checked, the controls are copied to
// FindicadorTributacao and gravar stores it. The form closes with mrOk only after the last step;
// any refusal returns with the form open and the typed data in place.
void TFormCadIndicadorTributacao::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    auto &it = FindicadorTributacao;
    // Stops at the first invalid number, so the user gets one message and the focus is on that
    // edit. Nothing has been copied to the record at this point.
    for (auto *e : {edtIPI, edtCOFINS, edtPIS, edtMVA, edtAliqInterna})
        if (!FormataValorEdit(e))
            return;
    try {
        it.descricao = edtDescricao->text();
        it.CSTNFe = CodigoSelecionado(dblCSTNFe);
        it.CSOSNNFe = CodigoSelecionado(dblCSOSNNFe);
        it.CodBeneficioNFe = edtCodBenefNFe->text();
        it.idCtiContrib = CodigoSelecionado(dblTaxaUFContrib);
        it.CSTCFe = CodigoSelecionado(dblCSTCFe);
        it.CSOSNCFe = CodigoSelecionado(dblCSOSCFe);
        it.CodBeneficioCFe = edtCodBenefCFe->text();
        it.idCtiNContrib = CodigoSelecionado(dblTaxaUFNContrib);
        it.IPI = edtIPI->text().trimmed();
        it.CSTIPI = CodigoSelecionado(dblCSTIPI);
        it.CENQ = CodigoSelecionado(dblCENQ);
        it.EXTIPI = platform::StrToIntDef(edtExcFiscal->text().trimmed(), -1);
        it.COFINS = edtCOFINS->text().trimmed();
        it.CSTCOFINS = CodigoSelecionado(dblCSTCOFINS);
        it.PIS = edtPIS->text().trimmed();
        it.CSTPIS = CodigoSelecionado(dblCSTPIS);
        it.NatReceita = edtNatReceita->text();
        it.idCtiPartilha = CodigoSelecionado(dblTaxaUFPartilha);
        it.idCtiFCP = CodigoSelecionado(dblTaxaUFFCP);
        it.CFOPNF = CodigoSelecionado(dblCFOP_NF);
        it.CFOPPDV = CodigoSelecionado(dblCFOP_PDV);
        // Both take a number: an emptied edit stops the save with the focus on it.
        auto obrigatorio = [](QLineEdit *edit) {
            // The focus moves before the text is read, so when the exception is thrown it is
            // already on the edit at fault. The handler below then only has to show the message.
            edit->setFocus();
            const auto valor = LeTextoValor(edit->text());
            if (!valor)
                throw platform::EConvertError(QStringLiteral("Valor inválido."));
            return *valor;
        };
        it.MVA = obrigatorio(edtMVA);
        it.aliqInterna = obrigatorio(edtAliqInterna);
        it.idMotivoDeso = CodigoSelecionado(dblID_MOTIVO_DESO).toInt();
        it.IndEscala = ComboBoxEscala->currentText().left(1);
        it.status = cbAtivo->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
        // A refusal comes back as false, with its reason in mensagemErro; the general text is used
        // only when that is empty. ExibeMensagem shows it and the form stays open for another try.
        if (!it.gravar()) {
            shared::ExibeMensagem(it.mensagemErro.isEmpty()
                                      ? QStringLiteral("Não foi possível gravar os dados.")
                                      : it.mensagemErro,
                                  MessageKind::Information);
            return;
        }
    } catch (const platform::EConvertError &) {
        shared::MostraMensagem(QStringLiteral("Valor inválido."), MessageKind::Information);
        return;
    }
    Modal = platform::ui::mrOk;
    done(Modal);
}

// --- nature --------------------------------------------------------------------------------------------

namespace {

// Typed text takes the acute accent (´) for the apostrophe.
class FiltroApostrofo : public QObject
{
public:
    using QObject::QObject;

    // Only a key press whose text is exactly one apostrophe is replaced; everything else goes on
    // untouched. Returning true swallows the original key, otherwise both characters would enter
    // the field. The insert calls work at the cursor and replace any selected text, as normal
    // typing does.
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent *>(evento)->text() != QLatin1String("'"))
            return false;
        if (auto *linha = qobject_cast<QLineEdit *>(alvo))
            linha->insert(QStringLiteral("\u00B4"));
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(alvo))
            memo->insertPlainText(QStringLiteral("\u00B4"));
        return true;
    }
};

} // namespace

TFormCadUmaNatureza::TFormCadUmaNatureza(QWidget *parent) : TFPadraoFormGeral(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Natureza de Operação"));
    auto *layout = new QVBoxLayout(Conteudo());
    auto *form = new QFormLayout;
    KvDBEditDescricao = NovoEdit(Conteudo(), form, "KvDBEditDescricao", "Descrição:", 60);
    DBLookupComboBoxCFOP = NovoCombo(Conteudo(), form, "DBLookupComboBoxCFOP", "CFOP:");
    DBLookupComboBoxTaxa_Uf = NovoCombo(Conteudo(), form, "DBLookupComboBoxTaxa_Uf", "Taxa:");
    btnTaxaIncluir = new QPushButton(QStringLiteral("+"), Conteudo());
    btnTaxaIncluir->setObjectName(QStringLiteral("btnTaxaIncluir"));
    btnTaxaIncluir->setToolTip(QStringLiteral("Novo cadastro"));
    form->addRow(QString(), btnTaxaIncluir);
    connect(btnTaxaIncluir, &QPushButton::clicked, this, [this] { btnTaxaIncluirClick(); });
    DBLookupComboBoxPlanoContas =
        NovoCombo(Conteudo(), form, "DBLookupComboBoxPlanoContas", "Plano de contas");
    KvDBEditBaseComissao = NovoEdit(Conteudo(), form, "KvDBEditBaseComissao", "Base Comissão:");
    DBLCSOSN = NovoCombo(Conteudo(), form, "DBLCSOSN", "CSOSN padrão:");
    layout->addLayout(form);
    auto *opcoes = new QGridLayout;
    auto *col1 = new QVBoxLayout, *col2 = new QVBoxLayout;
    opcoes->addLayout(col1, 0, 0);
    opcoes->addLayout(col2, 0, 1);
    cbAtivo = NovaCaixa(Conteudo(), col1, "cbAtivo", "Ativo");
    CheckBoxGeraFinanceiro = NovaCaixa(Conteudo(), col1, "CheckBoxGeraFinanceiro", "Gerar Financeiro");
    CheckBoxGeraFinanceiro->setToolTip(QStringLiteral("Gerar os lançamentos no caixa/contas a receber"));
    chbxEST_BX = NovaCaixa(Conteudo(), col1, "chbxEST_BX", "Movimenta Estoque");
    cbRetPisCofCsll = NovaCaixa(Conteudo(), col1, "cbRetPisCofCsll", "Retenção de PIS / COFINS / CSLL");
    cbRetInss = NovaCaixa(Conteudo(), col1, "cbRetInss", "Retenção de INSS");
    cbRetIrrf = NovaCaixa(Conteudo(), col1, "cbRetIrrf", "Retenção de IRRF");
    cbPisCofins = NovaCaixa(Conteudo(), col1, "cbPisCofins", "Gerar SPED PIS/COFINS");
    cbCalculaIpi = NovaCaixa(Conteudo(), col2, "cbCalculaIpi", "Calcular IPI");
    cbGravaTotTributos = NovaCaixa(Conteudo(), col2, "cbGravaTotTributos", "Calcular o valor dos tributos");
    cbImportarInfTrib =
        NovaCaixa(Conteudo(), col2, "cbImportarInfTrib", "Importar informações complementares do produto");
    cbNaoInfDataHora = NovaCaixa(Conteudo(), col2, "cbNaoInfDataHora", "Não informar data/hora saída");
    cbUtilizarEndEntrega =
        NovaCaixa(Conteudo(), col2, "cbUtilizarEndEntrega", "Utilizar Endereço de Entrega");
    cbAcresItemCompDeso = NovaCaixa(Conteudo(), col2, "cbAcresItemCompDeso",
                                    "Atribuir acréscimo no valor do item - compensar Desoneração");
    cbNaoAplicaTabPreco = NovaCaixa(Conteudo(), col2, "cbNaoAplicaTabPreco", "Não aplicar Tabela de Preços");
    layout->addLayout(opcoes);
    layout->addWidget(new QLabel(QStringLiteral("Informações Complementares"), Conteudo()));
    DBMemoObs = new QPlainTextEdit(Conteudo());
    DBMemoObs->setObjectName(QStringLiteral("DBMemoObs"));
    DBMemoObs->setTabChangesFocus(true); // Tab goes on to the next field; Enter breaks the line
    layout->addWidget(DBMemoObs);
    // The caption is kept because the CSOSN combo and its label are shown and hidden together, by
    // the rules of the chosen CFOP.
    lbCSOSN = form->labelForField(DBLCSOSN);
    // Choosing a CFOP applies its rules at once, so the dependent options follow the selection
    // without waiting for the focus to leave the combo.
    connect(DBLookupComboBoxCFOP, &QComboBox::currentIndexChanged, this,
            [this] { DBLookupComboBoxCFOPExit(); });
    // leaving the CFOP or the chart of accounts without a CFOP asks for it
    DBLookupComboBoxCFOP->installEventFilter(this);
    DBLookupComboBoxPlanoContas->installEventFilter(this);
    connect(KvDBEditDescricao, &QLineEdit::editingFinished, this, [this] { KvDBEditDescricaoExit(); });
    // One filter serves both text fields. The form is its parent and deletes it.
    auto *apostrofo = new FiltroApostrofo(this);
    KvDBEditDescricao->installEventFilter(apostrofo);
    DBMemoObs->installEventFilter(apostrofo);
    btnCancelar->setText(QStringLiteral("Cancelar"));
    btnCancelar->show();
    // the notes lead to Cancel, Cancel to OK
    setTabOrder(DBMemoObs, btnCancelar);
    setTabOrder(btnCancelar, btngravar);
    resize(760, 560);
}

// Loads the nature and the lists, fills the controls and finally applies the CFOP rules. The rules
// come last because they read some of the check boxes and change others.
void TFormCadUmaNatureza::FormShow()
{
    TFPadraoFormGeral::FormShow();
    auto &conexao = ConexaoTributos();
    // With no identifier, or when no row is found for it, the form starts from an empty nature.
    const auto lida = iID_NatOpe ? CarregaNatureza(conexao, iID_NatOpe) : std::nullopt;
    natureza = lida ? *lida : NaturezaOperacao();
    // Keeps the mark as it was stored. natureza.naoAplicaTabPreco can change when the CFOP rules
    // run, and they are given this first value on each run.
    sNao_Aplica_Tab_Preco_old = natureza.naoAplicaTabPreco;
    bUsar_Tab_Preco =
        shared::LeParametro(conexao, QStringLiteral("NFE_USAR_TABELA_PRECO")) == QLatin1String("S");
    m_simples = TConsultasTributos(conexao).EmpresaNaoExcluidaDoSimples();
    CarregaCombo(DBLookupComboBoxTaxa_Uf, TTabelaFiscal::TaxasUF);
    CarregaCombo(DBLCSOSN, TTabelaFiscal::CSOSN);
    CarregaCombo(DBLookupComboBoxPlanoContas, TTabelaFiscal::PlanosContasNatureza);
    {
        // Filling the combo and selecting its code would otherwise run DBLookupComboBoxCFOPExit
        // too early: it copies the NF-e boxes into natureza, and these are not loaded yet, so the
        // stored marks would be overwritten with the state of empty boxes. The rules are called by
        // hand once the boxes are set.
        const QSignalBlocker bloqueio(DBLookupComboBoxCFOP);
        CarregaCombo(DBLookupComboBoxCFOP, TTabelaFiscal::CFOPs);
        SelecionaCodigo(DBLookupComboBoxCFOP, natureza.cfop);
    }
    KvDBEditDescricao->setText(natureza.descricao);
    // The description of a stored nature is locked when it is a reserved one. A new nature can
    // always be typed, whatever its text.
    KvDBEditDescricao->setEnabled(!NaturezaReservada(natureza.descricao) || !iID_NatOpe);
    SelecionaCodigo(DBLookupComboBoxTaxa_Uf, natureza.idCti);
    SelecionaCodigo(DBLookupComboBoxPlanoContas,
                    natureza.idPlanoCta ? QString::number(natureza.idPlanoCta) : QString());
    SelecionaCodigo(DBLCSOSN, natureza.csosnPadrao);
    KvDBEditBaseComissao->setText(TextoValor(natureza.baseComissao));
    DBMemoObs->setPlainText(natureza.observacao);
    // Anything but "I" counts as active, so a nature with an empty status opens ticked. Saving
    // writes "A" or "I".
    cbAtivo->setChecked(natureza.status != QLatin1String("I"));
    CheckBoxGeraFinanceiro->setChecked(natureza.gerarFinanceiro);
    // Pairs each box with its S/N field in natureza; only "S" ticks the box, so an empty field
    // reads as no. btngravarClick writes the same fields back one by one, and a new option must be
    // added in both places.
    const std::pair<QCheckBox *, QString *> flags[] = {{cbRetPisCofCsll, &natureza.retPisCofCsll},
                                                       {cbRetInss, &natureza.retInss},
                                                       {cbRetIrrf, &natureza.retIrrf},
                                                       {cbPisCofins, &natureza.pisCofins},
                                                       {cbCalculaIpi, &natureza.calculaIpi},
                                                       {cbGravaTotTributos, &natureza.gravaTotTributos},
                                                       {cbImportarInfTrib, &natureza.importarInfTrib},
                                                       {cbNaoInfDataHora, &natureza.naoInfDataHoraNfe},
                                                       {cbUtilizarEndEntrega, &natureza.utilizarEndEntrega},
                                                       {cbAcresItemCompDeso, &natureza.acresItemCompDeso},
                                                       {cbNaoAplicaTabPreco, &natureza.naoAplicaTabPreco}};
    for (const auto &[caixa, valor] : flags)
        caixa->setChecked(*valor == QLatin1String("S"));
    DBLookupComboBoxCFOPExit();
    KvDBEditDescricao->setFocus();
}

// Opens the rate form over this one. When it ends with mrOk the combo is loaded again, since its
// list was read before the new rate existed, and the new rate is selected. On any other result the
// current choice stays.
void TFormCadUmaNatureza::btnTaxaIncluirClick()
{
    TFormUmaTaxa taxa(this);
    if (taxa.exec() != platform::ui::mrOk)
        return;
    CarregaCombo(DBLookupComboBoxTaxa_Uf, TTabelaFiscal::TaxasUF);
    SelecionaCodigo(DBLookupComboBoxTaxa_Uf, taxa.taxa.idCti);
}

// Applies what the chosen CFOP decides: the stock mark, the NF-e options, the price table option,
// the CSOSN and the SPED caption. It runs at the end of FormShow and again whenever the CFOP
// selection changes, so it must give the same result when repeated for the same code.
void TFormCadUmaNatureza::DBLookupComboBoxCFOPExit()
{
    natureza.cfop = CodigoSelecionado(DBLookupComboBoxCFOP);
    const auto estoque = CarregaMovimentaEstoque(ConexaoTributos(), natureza.cfop);
    // The CFOP sets the stock box and tells whether the user may change it. A change of CFOP
    // therefore replaces a tick made by hand. The loaded mark is kept in bMovimentaEstoque_old,
    // and btngravarClick passes it along with the current one.
    chbxEST_BX->setChecked(estoque.marcado);
    chbxEST_BX->setEnabled(estoque.habilitado);
    bMovimentaEstoque_old = estoque.marcado;
    // The three boxes go into natureza before the rules run, so that the rules start from what is
    // on the screen now and not from what was read at opening. After the rules, the same boxes are
    // set again from natureza.
    natureza.naoInfDataHoraNfe = MarcaSN(cbNaoInfDataHora);
    natureza.importarInfTrib = MarcaSN(cbImportarInfTrib);
    natureza.utilizarEndEntrega = MarcaSN(cbUtilizarEndEntrega);
    // The empty code is tested first, so the return check gets only a real CFOP; with none chosen
    // the nature is not a return.
    const bool devolucao = !natureza.cfop.isEmpty() && shared::CFOPDevolucaoRetorno(natureza.cfop);
    m_regras = AplicaRegrasCFOP(natureza, devolucao, bUsar_Tab_Preco, m_simples, sNao_Aplica_Tab_Preco_old);
    for (auto *c : {cbNaoInfDataHora, cbImportarInfTrib, cbUtilizarEndEntrega})
        c->setEnabled(m_regras.opcoesNFe);
    cbNaoInfDataHora->setChecked(natureza.naoInfDataHoraNfe == QLatin1String("S"));
    cbImportarInfTrib->setChecked(natureza.importarInfTrib == QLatin1String("S"));
    cbUtilizarEndEntrega->setChecked(natureza.utilizarEndEntrega == QLatin1String("S"));
    cbNaoAplicaTabPreco->setVisible(m_regras.tabelaPrecoVisivel);
    cbNaoAplicaTabPreco->setEnabled(m_regras.tabelaPrecoHabilitada);
    cbNaoAplicaTabPreco->setChecked(natureza.naoAplicaTabPreco == QLatin1String("S"));
    // The same flag goes to GravaNatureza on saving, so the storing routine knows whether the user
    // could see the CSOSN.
    DBLCSOSN->setVisible(m_regras.csosnVisivel);
    if (lbCSOSN)
        lbCSOSN->setVisible(m_regras.csosnVisivel);
    cbPisCofins->setText(LegendaPisCofins(natureza.cfop));
}

// Trims the description on leaving it, so text made only of spaces counts as empty. The message
// only warns and the focus is free to go on; on saving, GravaNatureza can still refuse the field
// by name.
void TFormCadUmaNatureza::KvDBEditDescricaoExit()
{
    KvDBEditDescricao->setText(KvDBEditDescricao->text().trimmed());
    if (KvDBEditDescricao->text().isEmpty())
        shared::MostraMensagem(CampoObrigatorio(QStringLiteral("DESCRICAO")), MessageKind::Information);
}

// F1 opens the help and ends here, without reaching the base form; the other keys keep the base
// behavior.
void TFormCadUmaNatureza::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        shared::AbreAjuda(QStringLiteral("cadastros.htm"));
        return;
    }
    TFPadraoFormGeral::FormKeyDown(event);
}

// Asks for the CFOP when the focus leaves that combo or the chart of accounts while none is
// chosen, and brings the focus back to the CFOP. The event itself is not consumed, so the controls
// still finish their own handling of the focus loss.
bool TFormCadUmaNatureza::eventFilter(QObject *alvo, QEvent *evento)
{
    // Two reasons for losing the focus do not count as leaving: a popup, such as the combo's own
    // list dropping down, and a change of active window. Without these tests the message would
    // appear while the user is still choosing. The visibility test keeps it quiet while the form
    // is not on the screen.
    if (evento->type() == QEvent::FocusOut &&
        (alvo == DBLookupComboBoxCFOP || alvo == DBLookupComboBoxPlanoContas) && isVisible() &&
        static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason &&
        static_cast<QFocusEvent *>(evento)->reason() != Qt::ActiveWindowFocusReason &&
        CodigoSelecionado(DBLookupComboBoxCFOP).trimmed().isEmpty()) {
        shared::MostraMensagem(CampoObrigatorio(QStringLiteral("CFOP")), MessageKind::Information);
        DBLookupComboBoxCFOP->setFocus();
    }
    return TFPadraoFormGeral::eventFilter(alvo, evento);
}

// Builds the record from the controls, stores it and closes the form. It works on a copy of
// natureza: fields with no control here keep their loaded values, and a refused save leaves
// natureza as it was.
void TFormCadUmaNatureza::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    NaturezaOperacao n = natureza;
    n.idNatOpe = iID_NatOpe;
    n.descricao = KvDBEditDescricao->text();
    n.cfop = CodigoSelecionado(DBLookupComboBoxCFOP);
    n.idCti = CodigoSelecionado(DBLookupComboBoxTaxa_Uf);
    n.idPlanoCta = CodigoSelecionado(DBLookupComboBoxPlanoContas).toInt();
    n.csosnPadrao = CodigoSelecionado(DBLCSOSN);
    n.observacao = DBMemoObs->toPlainText();
    n.status = cbAtivo->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    n.gerarFinanceiro = CheckBoxGeraFinanceiro->isChecked();
    n.retPisCofCsll = MarcaSN(cbRetPisCofCsll);
    n.retInss = MarcaSN(cbRetInss);
    n.retIrrf = MarcaSN(cbRetIrrf);
    n.pisCofins = MarcaSN(cbPisCofins);
    n.calculaIpi = MarcaSN(cbCalculaIpi);
    n.gravaTotTributos = MarcaSN(cbGravaTotTributos);
    n.importarInfTrib = MarcaSN(cbImportarInfTrib);
    n.naoInfDataHoraNfe = MarcaSN(cbNaoInfDataHora);
    n.utilizarEndEntrega = MarcaSN(cbUtilizarEndEntrega);
    n.acresItemCompDeso = MarcaSN(cbAcresItemCompDeso);
    n.naoAplicaTabPreco = MarcaSN(cbNaoAplicaTabPreco);
    try {
        // Only text that cannot be read as a number stops the save. Unlike the MVA of the
        // indicator form, a missing value is not refused here.
        n.baseComissao = LeTextoValor(KvDBEditBaseComissao->text());
    } catch (const platform::EConvertError &) {
        shared::MostraMensagem(QStringLiteral("Valor inválido."), MessageKind::Information);
        return;
    }
    // The stock mark travels with its enabled state, so the storing routine can tell a box the
    // user could change from one fixed by the CFOP. The mark loaded with the CFOP goes beside it
    // for comparison.
    const MovimentaEstoque estoque{chbxEST_BX->isChecked(), chbxEST_BX->isEnabled()};
    const auto r = GravaNatureza(ConexaoTributos(), n, estoque, bMovimentaEstoque_old, m_regras.csosnVisivel);
    if (!r.gravado) {
        // a refused field takes the focus
        const std::pair<const char *, QWidget *> campos[] = {{"DESCRICAO", KvDBEditDescricao},
                                                             {"CFOP", DBLookupComboBoxCFOP},
                                                             {"GFR", CheckBoxGeraFinanceiro},
                                                             {"ID_CTI", DBLookupComboBoxTaxa_Uf}};
        for (const auto &[campo, controle] : campos)
            if (r.foco == QLatin1String(campo))
                controle->setFocus();
        return;
    }
    natureza = n;
    // Must be read before iID_NatOpe takes the stored identifier, or it would be false for new
    // natures too. The result tells the two cases apart: a new nature closes with mrOk, a changed
    // one with mrCancel.
    const bool nova = iID_NatOpe == 0;
    iID_NatOpe = n.idNatOpe;
    Modal = nova ? platform::ui::mrOk : platform::ui::mrCancel;
    done(Modal);
}

// --- benefit codes ---------------------------------------------------------------------------------------

TFormCadCodigoBeneficio::TFormCadCodigoBeneficio(QWidget *parent) : TFPadraoFormGeral(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Benefício Fiscal (cBenef)"));
    auto *layout = new QVBoxLayout(Conteudo());
    pnlGrade = new QWidget(Conteudo());
    pnlGrade->setObjectName(QStringLiteral("pnlGrade"));
    auto *grade = new QVBoxLayout(pnlGrade);
    grade->setContentsMargins(0, 0, 0, 0);
    dbgRegistros = new QTableWidget(0, 3, pnlGrade);
    dbgRegistros->setObjectName(QStringLiteral("dbgRegistros"));
    platform::ui::FitColumnsToContents(dbgRegistros);
    dbgRegistros->setHorizontalHeaderLabels(
        {QStringLiteral("Código Benefício"), QStringLiteral("CSTs"), QStringLiteral("CFOPs")});
    dbgRegistros->horizontalHeader()->setStretchLastSection(true);
    dbgRegistros->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgRegistros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->addWidget(dbgRegistros);
    auto *botoes = new QHBoxLayout;
    // Creates a named button inside the given parent and adds it to the row; the grid and the
    // entry panel both build their buttons with it.
    const auto botao = [](QWidget *pai, QBoxLayout *linha, const char *nome, const char *texto) {
        auto *b = new QPushButton(QString::fromUtf8(texto), pai);
        b->setObjectName(QString::fromLatin1(nome));
        linha->addWidget(b);
        return b;
    };
    btnIncluir = botao(pnlGrade, botoes, "btnIncluir", "Incluir");
    btnAlterar = botao(pnlGrade, botoes, "btnAlterar", "Alterar");
    btnExcluir = botao(pnlGrade, botoes, "btnExcluir", "Excluir");
    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluirClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(dbgRegistros, &QTableWidget::cellDoubleClicked, this, [this] { btnAlterarClick(); });
    botoes->addStretch();
    grade->addLayout(botoes);
    layout->addWidget(pnlGrade, 1);
    pnlCadastro = new QWidget(Conteudo());
    pnlCadastro->setObjectName(QStringLiteral("pnlCadastro"));
    auto *painel = new QFormLayout(pnlCadastro);
    edtCodBeneficio = new QLineEdit(pnlCadastro);
    edtCodBeneficio->setObjectName(QStringLiteral("edtCodBeneficio"));
    edtCodBeneficio->setMaxLength(8);
    // the code is kept in upper case as it is typed; Enter moves on to the CSTs
    connect(edtCodBeneficio, &QLineEdit::textEdited, this, [this](const QString &texto) {
        if (texto == texto.toUpper())
            return;
        // setText sends the cursor to the end, so its place is saved and restored. Typing "x"
        // after the "SP" of "SP12" leaves the cursor at 3; without this it would jump to 5 and the
        // next letter would land at the end. setText does not emit textEdited, so the handler does
        // not call itself.
        const int cursor = edtCodBeneficio->cursorPosition();
        edtCodBeneficio->setText(texto.toUpper());
        edtCodBeneficio->setCursorPosition(cursor);
    });
    connect(edtCodBeneficio, &QLineEdit::returnPressed, this, [this] { chklstCST->setFocus(); });
    painel->addRow(QStringLiteral("Código Benefício"), edtCodBeneficio);
    chklstCST = new QListWidget(pnlCadastro);
    chklstCST->setObjectName(QStringLiteral("chklstCST"));
    chklstCST->setFlow(QListView::LeftToRight);
    chklstCST->setWrapping(true);
    painel->addRow(QStringLiteral("CST gera tag cBenef (Código benefício)"), chklstCST);
    chklstCFOP = new QListWidget(pnlCadastro);
    chklstCFOP->setObjectName(QStringLiteral("chklstCFOP"));
    chklstCFOP->setFlow(QListView::LeftToRight);
    chklstCFOP->setWrapping(true);
    painel->addRow(QStringLiteral("CFOP:"), chklstCFOP);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    btnOK = botao(pnlCadastro, rodape, "btnOK", "OK");
    btnCancelar = botao(pnlCadastro, rodape, "btnCancelar", "Cancelar");
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    painel->addRow(rodape);
    layout->addWidget(pnlCadastro, 1);
    // The form opens on the grid. btnIncluirClick shows the panel and fechaCadastro hides it
    // again.
    pnlCadastro->hide();
    pnlCadastro->setEnabled(false);
    resize(760, 560);
}

// Fills the two check lists and then the grid. The check lists are loaded only here; opening the
// entry panel just changes their ticks.
void TFormCadCodigoBeneficio::FormShow()
{
    TFPadraoFormGeral::FormShow();
    for (const auto &c : ColunasCSTBeneficio(ConexaoTributos())) {
        // The text shown has spaces in place of underscores, so "A_B" reads "A B". The original
        // name stays in the item's user data, and that is the one compared and saved; the visible
        // text must not be used for either.
        auto *item = new QListWidgetItem(QString(c).replace(u'_', u' '), chklstCST);
        item->setData(Qt::UserRole, c);
        item->setCheckState(Qt::Unchecked);
    }
    for (const auto &c : CFOPsBeneficio(ConexaoTributos())) {
        auto *item = new QListWidgetItem(c, chklstCFOP);
        item->setData(Qt::UserRole, c);
        item->setCheckState(Qt::Unchecked);
    }
    pnlCadastro->setEnabled(false);
    CarregaLista();
}

// Reads the codes again and rebuilds the grid. Row n of the grid belongs to m_ids[n], and the
// change and delete actions find the record by that position. Rows must keep the order of m_ids:
// sorting the grid or skipping an identifier would make them act on another record.
void TFormCadCodigoBeneficio::CarregaLista()
{
    dbgRegistros->setRowCount(0);
    m_ids.clear();
    m_ids = TConsultasTributos(ConexaoTributos()).IdsCodigosBeneficio();
    for (int id : m_ids) {
        const auto b = CarregaCodigoBeneficio(ConexaoTributos(), id);
        const int linha = dbgRegistros->rowCount();
        dbgRegistros->insertRow(linha);
        QStringList csts;
        for (const auto &c : b.csts)
            csts << QString(c).replace(u'_', u' ');
        dbgRegistros->setItem(linha, 0, new QTableWidgetItem(b.codigo));
        dbgRegistros->setItem(linha, 1, new QTableWidgetItem(csts.join(QStringLiteral(", "))));
        dbgRegistros->setItem(linha, 2, new QTableWidgetItem(b.cfops.join(QStringLiteral(", "))));
    }
    // Emptying the grid drops the current row, so a reload goes back to the first one. With no
    // rows there is nothing to select, and the change and delete buttons are disabled.
    if (dbgRegistros->rowCount() > 0 && dbgRegistros->currentRow() < 0)
        dbgRegistros->setCurrentCell(0, 0);
    btnAlterar->setEnabled(dbgRegistros->rowCount() > 0);
    btnExcluir->setEnabled(dbgRegistros->rowCount() > 0);
}

// Leaves the entry panel blank: no code, no ticks and the first item of each list as the current
// one. An empty list has no row to select.
void TFormCadCodigoBeneficio::limpaCadastro()
{
    edtCodBeneficio->clear();
    for (auto *lista : {chklstCST, chklstCFOP}) {
        for (int i = 0; i < lista->count(); ++i)
            lista->item(i)->setCheckState(Qt::Unchecked);
        if (lista->count() > 0)
            lista->setCurrentRow(0);
    }
}

// Returns from the entry panel to the grid. The grid's panel is enabled before the focus is given,
// because a disabled table cannot take it.
void TFormCadCodigoBeneficio::fechaCadastro()
{
    pnlCadastro->hide();
    pnlCadastro->setEnabled(false);
    pnlGrade->setEnabled(true);
    dbgRegistros->setFocus();
}

// Opens an empty entry panel; m_id 0 marks a new code for btnOKClick. The grid is disabled
// meanwhile, so the current row cannot be changed or deleted during the edit. btnAlterarClick
// starts here too and then fills in the record.
void TFormCadCodigoBeneficio::btnIncluirClick()
{
    m_id = 0;
    pnlCadastro->show();
    pnlCadastro->setEnabled(true);
    pnlGrade->setEnabled(false);
    limpaCadastro();
    edtCodBeneficio->setFocus();
}

// Only closes the panel. What was typed stays in the hidden controls until the next opening clears
// it, and nothing is stored.
void TFormCadCodigoBeneficio::btnCancelarClick()
{
    fechaCadastro();
}

// Opens the panel with the record of the current row. It is read again from the database by its
// identifier, not rebuilt from the grid, whose texts are joined and changed for display. A double
// click on a row comes here as well.
void TFormCadCodigoBeneficio::btnAlterarClick()
{
    const int linha = dbgRegistros->currentRow();
    if (linha < 0 || linha >= m_ids.size())
        return;
    btnIncluirClick();
    const auto b = CarregaCodigoBeneficio(ConexaoTributos(), m_ids.at(linha));
    // Has to follow btnIncluirClick, which sets m_id to 0; set earlier, the identifier would be
    // lost and the change would be saved as a new code.
    m_id = b.id;
    edtCodBeneficio->setText(b.codigo);
    for (int i = 0; i < chklstCST->count(); ++i)
        if (b.csts.contains(chklstCST->item(i)->data(Qt::UserRole).toString()))
            chklstCST->item(i)->setCheckState(Qt::Checked);
    for (int i = 0; i < chklstCFOP->count(); ++i)
        if (b.cfops.contains(chklstCFOP->item(i)->data(Qt::UserRole).toString()))
            chklstCFOP->item(i)->setCheckState(Qt::Checked);
    // each list starts on a checked item
    for (auto *lista : {chklstCST, chklstCFOP})
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->checkState() == Qt::Checked) {
                // Stops at the first ticked item, so a long list opens where its choices begin.
                // With nothing ticked, the first row set by limpaCadastro remains.
                lista->setCurrentRow(i);
                break;
            }
    edtCodBeneficio->setFocus();
}

// Collects the code and the ticked items and stores them under m_id, where 0 is a new code. The
// checks are left to GravaCodigoBeneficio, which answers with the field at fault.
void TFormCadCodigoBeneficio::btnOKClick()
{
    CodigoBeneficio b;
    b.id = m_id;
    b.codigo = edtCodBeneficio->text();
    for (int i = 0; i < chklstCST->count(); ++i)
        if (chklstCST->item(i)->checkState() == Qt::Checked)
            b.csts << chklstCST->item(i)->data(Qt::UserRole).toString();
    for (int i = 0; i < chklstCFOP->count(); ++i)
        if (chklstCFOP->item(i)->checkState() == Qt::Checked)
            b.cfops << chklstCFOP->item(i)->data(Qt::UserRole).toString();
    const auto r = GravaCodigoBeneficio(ConexaoTributos(), b);
    if (!r.gravado) {
        // the panel stays open with the focus on the field at fault
        if (r.foco == QLatin1String("CODIGO"))
            edtCodBeneficio->setFocus();
        else if (r.foco == QLatin1String("CST"))
            chklstCST->setFocus();
        else if (r.foco == QLatin1String("CFOP")) {
            // When the refusal concerns one CFOP, its row becomes the current one, so the user
            // sees which item to correct. With no CFOP named, only the list gets the focus.
            if (!r.cfopFoco.isEmpty())
                for (int i = 0; i < chklstCFOP->count(); ++i)
                    if (chklstCFOP->item(i)->data(Qt::UserRole).toString() == r.cfopFoco)
                        chklstCFOP->setCurrentRow(i);
            chklstCFOP->setFocus();
        }
        return;
    }
    // The grid is reloaded before it is enabled again, so the user returns to rows that already
    // show the stored code. fechaCadastro comes last because it gives the focus to the grid.
    CarregaLista();
    limpaCadastro();
    fechaCadastro();
}

// Deletes the code of the current row after a confirmation that names it. The row is tested first:
// it is -1 when nothing is selected, and m_ids.at needs a valid position.
void TFormCadCodigoBeneficio::btnExcluirClick()
{
    const int linha = dbgRegistros->currentRow();
    if (linha < 0 || linha >= m_ids.size())
        return;
    const QString codigo = dbgRegistros->item(linha, 0)->text();
    if (shared::CaixaMensagem(
            QStringLiteral("Tem certeza que deseja excluir o código do benefício %1?").arg(codigo),
            QStringLiteral("Atenção!"), platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    // The grid is read again only when the deletion succeeds; otherwise the rows and the selection
    // stay as they are.
    if (ExcluiCodigoBeneficio(ConexaoTributos(), m_ids.at(linha)))
        CarregaLista();
}

} // namespace tavil::backoffice
