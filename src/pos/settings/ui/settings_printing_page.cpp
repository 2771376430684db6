// Page "Impressão" of the settings window.
#include "pos/settings/ui/settings_printing_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/ini/ini_file.h"
#include "platform/print/printer_queues.h"
#include "pos/nfce/receipts/impressao.h"
#include "pos/nfce/receipts/nfce_danfe.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

namespace {

// Carrega and Grava must use the same ids. Those with a slash are the ones written as section and
// key: the margin test reads NFCE and MARGEMESQUERDA directly from the station file.
const QString kImpressora = QStringLiteral("NFCE/IMPRESSORA");
const QString kMargem = QStringLiteral("NFCE/MARGEMESQUERDA");
const QString kMini = QStringLiteral("NFCE/MINIIMPRESSORA");
const QString kMini58 = QStringLiteral("NFCE/MINIIMPRESSORA58MM");
const QString kViasPrazo = QStringLiteral("NFCE/VIASPRAZO");
const QString kViasCFe = QStringLiteral("NFCE/VIASIMPRESSAOCFE");

// The margin and day edits take digits and the full stop only.
QRegularExpressionValidator *soDigitos(QObject *dono)
{
    // The edit passed as `dono` owns the validator and deletes it with itself. The pattern also
    // accepts an empty text, which Grava turns into 0.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), dono);
}

} // namespace

// Only builds and connects the controls; their contents come with Carrega. The signals are
// connected last, so building the page runs none of the handlers.
TPaginaImpressao::TPaginaImpressao(const TContextoPagina &contexto, QWidget *parent)
    : TPaginaConfiguracao(contexto, paginas::Impressao, parent)
{
    auto *grade = new QGridLayout(this);

    auto *impressora = new QGroupBox(QStringLiteral(" Impressora "));
    auto *li = new QGridLayout(impressora);
    li->addWidget(new QLabel(QStringLiteral("Impressora:")), 0, 0);
    cbImpressora = Nomeado(new QComboBox, "cbImpressora");
    cbImpressora->setMinimumWidth(320);
    li->addWidget(cbImpressora, 0, 1, 1, 2);
    li->addWidget(Nomeado(new QLabel(QStringLiteral("Margem Esquerda:")), "lbMargemEsquerda"), 1, 0);
    edtMargemEsquerda = Nomeado(new QLineEdit, "edtMargemEsquerda");
    edtMargemEsquerda->setValidator(soDigitos(edtMargemEsquerda));
    edtMargemEsquerda->setMaximumWidth(90);
    li->addWidget(edtMargemEsquerda, 1, 1);
    btnTesteMargem = Nomeado(new QPushButton(QStringLiteral("Teste de Impressão (Margem)")), "btnTesteMargem");
    btnTesteMargem->setAutoDefault(false);
    li->addWidget(btnTesteMargem, 1, 2);
    // Both radio buttons end up with the same group box as parent, which makes Qt keep them
    // exclusive without a button group.
    rbMiniImpressora = Nomeado(
        new QRadioButton(QStringLiteral("Impressora não fiscal / Mini Impressora 80 Colunas")), "rbMiniImpressora");
    rbImpressoraA4 = Nomeado(new QRadioButton(QStringLiteral("Impressora comum - Papel A4 (LaserJet, DeskJet...)")),
                             "rbImpressoraA4");
    chkImpressora58mm = Nomeado(new QCheckBox(QStringLiteral("Impressora 58mm")), "chkImpressora58mm");
    li->addWidget(rbMiniImpressora, 2, 0, 1, 3);
    li->addWidget(chkImpressora58mm, 3, 0, 1, 3);
    li->addWidget(rbImpressoraA4, 4, 0, 1, 3);
    grade->addWidget(impressora, 0, 0);

    auto *layout = new QGroupBox(QStringLiteral(" Layout do cupom "));
    auto *ll = new QGridLayout(layout);
    chkImpressaoCompleta = Nomeado(new QCheckBox(QStringLiteral("Impressão completa (Itens da venda serão impressos)")),
                                   "chkImpressaoCompleta");
    chkImpressaoReduzida = Nomeado(
        new QCheckBox(QStringLiteral("Impressão reduzida (QR Code lateral e menos espaçamento)")),
        "chkImpressaoReduzida");
    chk2ViaContingencia = Nomeado(new QCheckBox(QStringLiteral("Imprime 2ª via em contingência")), "chk2ViaContingencia");
    ll->addWidget(chkImpressaoCompleta, 0, 0, 1, 2);
    ll->addWidget(chkImpressaoReduzida, 1, 0, 1, 2);
    ll->addWidget(chk2ViaContingencia, 2, 0, 1, 2);
    ll->addWidget(Nomeado(new QLabel(QStringLiteral("Vias comprovante a prazo:")), "lbViasPrazo"), 3, 0);
    edtViasPrazo = CaixaNumero("edtViasPrazo", 0, 99);
    ll->addWidget(edtViasPrazo, 3, 1);
    ll->addWidget(Nomeado(new QLabel(QStringLiteral("Vias impressão CFe:")), "lbViasCFe"), 4, 0);
    // At least one copy here, while the a prazo receipt above may be 0. A spin box clamps what it
    // is given, so a stored 0 shows as 1 and is saved as 1 the next time.
    edtViasCFe = CaixaNumero("edtViasCFe", 1, 99);
    ll->addWidget(edtViasCFe, 4, 1);
    grade->addWidget(layout, 1, 0);

    auto *troca = new QGroupBox(QStringLiteral(" Comprovante de Troca "));
    troca->setObjectName(QStringLiteral("gbCompTroca"));
    auto *lt = new QGridLayout(troca);
    chkImprimirCompTroca =
        Nomeado(new QCheckBox(QStringLiteral("Imprimir Comprovante de Troca")), "chkImprimirCompTroca");
    lt->addWidget(chkImprimirCompTroca, 0, 0, 1, 2);
    auto *tipo = Nomeado(new QGroupBox, "rgTipoCompTroca");
    auto *ltipo = new QHBoxLayout(tipo);
    rbPorDocumento = Nomeado(new QRadioButton(QStringLiteral("Imprimir por Documento")), "rbPorDocumento");
    rbPorItem = Nomeado(new QRadioButton(QStringLiteral("Imprimir por Item")), "rbPorItem");
    // The ids 0 and 1 are the numbers Carrega and Grava use for NFCE_TIPO_IMP_COMP_TROCA: 0 by
    // document, 1 by item.
    m_tipoCompTroca = new QButtonGroup(this);
    m_tipoCompTroca->addButton(rbPorDocumento, 0);
    m_tipoCompTroca->addButton(rbPorItem, 1);
    ltipo->addWidget(rbPorDocumento);
    ltipo->addWidget(rbPorItem);
    lt->addWidget(tipo, 1, 0, 1, 2);
    lt->addWidget(new QLabel(QStringLiteral("Dias para Troca:")), 2, 0);
    edtDiasTroca = CaixaNumero("edtDiasTroca", 1, 360);
    lt->addWidget(edtDiasTroca, 2, 1);
    chkItensCompTroca =
        Nomeado(new QCheckBox(QStringLiteral("Solicitar Itens para Impressão")), "chkItensCompTroca");
    chkAgruparItensCompTroca = Nomeado(new QCheckBox(QStringLiteral("Agrupar Itens")), "chkAgruparItensCompTroca");
    lt->addWidget(chkItensCompTroca, 3, 0, 1, 2);
    lt->addWidget(chkAgruparItensCompTroca, 4, 0, 1, 2);
    // The exchange box spans both rows on the right. The empty row 2 and column 2 take the spare
    // space, so the boxes stay together at the top left.
    grade->addWidget(troca, 0, 1, 2, 1);
    grade->setRowStretch(2, 1);
    grade->setColumnStretch(2, 1);

    // `toggled` also fires when the code changes a radio button, so loading keeps the 58mm box in
    // step. The exchange receipt uses `clicked`, which only the user causes, so loading never
    // triggers the default choice in compTrocaClick.
    connect(rbMiniImpressora, &QRadioButton::toggled, this, [this] { aplicaTipoImpressora(); });
    connect(rbImpressoraA4, &QRadioButton::toggled, this, [this] { aplicaTipoImpressora(); });
    connect(chkImprimirCompTroca, &QCheckBox::clicked, this, [this] { compTrocaClick(); });
    connect(btnTesteMargem, &QPushButton::clicked, this, [this] { btnTesteMargemClick(); });
}

void TPaginaImpressao::Carrega(const TValoresConfiguracao &v)
{
    // Emptied first, as the page can be loaded more than once and the queues would otherwise be
    // listed twice.
    cbImpressora->clear();
    for (const platform::print::PrinterQueue &fila : platform::print::listPrinterQueues())
        cbImpressora->addItem(fila.name);
    // A name that matches no queue gives -1, which also undoes the combo's own selection of its
    // first item. Grava then stores an empty name rather than a printer nobody chose.
    cbImpressora->setCurrentIndex(cbImpressora->findText(v.valor(kImpressora), Qt::MatchExactly));
    edtMargemEsquerda->setText(v.valor(kMargem));
    chkImpressaoCompleta->setChecked(v.ligado(QStringLiteral("NFCE_IMPRIME_ITENS")));
    chkImpressaoReduzida->setChecked(v.ligado(QStringLiteral("NFCE_IMPRESSAO_REDUZIDA")));
    chk2ViaContingencia->setChecked(v.ligado(QStringLiteral("NFCE_2VIACONTINGENCIA")));
    chkImprimirCompTroca->setChecked(v.ligado(QStringLiteral("NFCE_IMP_COMP_TROCA")));
    (v.inteiro(QStringLiteral("NFCE_TIPO_IMP_COMP_TROCA")) == 1 ? rbPorItem : rbPorDocumento)->setChecked(true);
    // The spin box holds the value to 1 to 360: a stored 0 shows as 1 and 400 shows as 360.
    edtDiasTroca->setValue(v.inteiro(QStringLiteral("NFCE_DIAS_TROCA")));
    chkItensCompTroca->setChecked(v.ligado(QStringLiteral("NFCE_ITENS_COMP_TROCA")));
    chkAgruparItensCompTroca->setChecked(v.ligado(QStringLiteral("NFCE_AGRUPAR_ITENS_COMP_TROCA")));
    (v.ligado(kMini) ? rbMiniImpressora : rbImpressoraA4)->setChecked(true);
    // Must come after the printer type is marked, since it asks the mini radio button. A station
    // with A4 and the 58mm row on therefore loads with the box clear.
    chkImpressora58mm->setChecked(v.ligado(kMini58) && rbMiniImpressora->isChecked());
    edtViasPrazo->setValue(v.inteiro(kViasPrazo));
    edtViasCFe->setValue(v.inteiro(kViasCFe));
    // Called directly because `toggled` stays silent when the radio buttons already had the loaded
    // state, and `clicked` does not fire for a mark set by code. Without these two calls the
    // enabled state could be left from an earlier load.
    aplicaTipoImpressora();
    aplicaCompTroca();
}

void TPaginaImpressao::Grava(TValoresConfiguracao &v)
{
    v.define(kImpressora, cbImpressora->currentIndex() >= 0 ? cbImpressora->currentText() : QString());
    // Going through a number normalises the text: "007" is stored as "7" and an empty edit as "0".
    v.define(kMargem, QString::number(edtMargemEsquerda->text().toInt()));
    v.liga(QStringLiteral("NFCE_IMPRIME_ITENS"), chkImpressaoCompleta->isChecked());
    v.liga(QStringLiteral("NFCE_IMPRESSAO_REDUZIDA"), chkImpressaoReduzida->isChecked());
    // Mini means "not A4", here and in aplicaTipoImpressora, so a page with neither radio button
    // marked counts as mini in both.
    v.liga(kMini, !rbImpressoraA4->isChecked());
    // The 58mm row is never stored as on together with A4, whatever the box shows.
    v.liga(kMini58, chkImpressora58mm->isChecked() && !rbImpressoraA4->isChecked());
    v.define(kViasPrazo, QString::number(edtViasPrazo->value()));
    v.liga(QStringLiteral("NFCE_2VIACONTINGENCIA"), chk2ViaContingencia->isChecked());
    v.liga(QStringLiteral("NFCE_IMP_COMP_TROCA"), chkImprimirCompTroca->isChecked());
    v.define(QStringLiteral("NFCE_TIPO_IMP_COMP_TROCA"), rbPorItem->isChecked() ? QStringLiteral("1")
                                                                                : QStringLiteral("0"));
    v.define(QStringLiteral("NFCE_DIAS_TROCA"), QString::number(edtDiasTroca->value()));
    v.liga(QStringLiteral("NFCE_ITENS_COMP_TROCA"), chkItensCompTroca->isChecked());
    v.liga(QStringLiteral("NFCE_AGRUPAR_ITENS_COMP_TROCA"), chkAgruparItensCompTroca->isChecked());
    v.define(kViasCFe, QString::number(edtViasCFe->value()));
}

void TPaginaImpressao::aplicaTipoImpressora()
{
    const bool mini = !rbImpressoraA4->isChecked();
    // The mark is cleared before the box is disabled, so a hidden choice is not kept; going back
    // to mini leaves it clear. A switch runs this once for each radio button, and the second run
    // changes nothing.
    if (!mini)
        chkImpressora58mm->setChecked(false);
    chkImpressora58mm->setEnabled(mini);
}

void TPaginaImpressao::aplicaCompTroca()
{
    const bool ligado = chkImprimirCompTroca->isChecked();
    // Only the access changes. The marks and days stay in the disabled controls, and Grava still
    // stores them, so turning the receipt on again finds the earlier choices.
    for (QWidget *w : std::initializer_list<QWidget *>{rbPorDocumento, rbPorItem, edtDiasTroca, chkItensCompTroca,
                                                      chkAgruparItensCompTroca})
        w->setEnabled(ligado);
}

void TPaginaImpressao::compTrocaClick()
{
    // Turning the receipt on with no type and no item request marked falls back to printing by
    // document. Any one of the three marks is enough to leave the choice alone.
    if (chkImprimirCompTroca->isChecked() && !rbPorDocumento->isChecked() && !rbPorItem->isChecked() &&
        !chkItensCompTroca->isChecked())
        rbPorDocumento->setChecked(true);
    aplicaCompTroca();
}

void TPaginaImpressao::btnTesteMargemClick()
{
    // The test stores the page first, so the station file holds what is printed with.
    if (!GravaAgora())
        return;
    // This check comes after the save, so without a printer the other settings are already stored
    // when the message appears.
    const QString impressora = cbImpressora->currentIndex() >= 0 ? cbImpressora->currentText().trimmed() : QString();
    if (impressora.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Selecione uma impressora."), platform::MessageKind::Information);
        cbImpressora->setFocus();
        return;
    }
    // Opened only after GravaAgora, because the type and margin below are read back from the
    // station file.
    platform::IniFile ini(m_contexto.arquivos.estacao);
    // Only an exact "N" means A4; a missing key reads as "S" and so as mini.
    const bool mini = ini.ReadString(QStringLiteral("NFCE"), QStringLiteral("MINIIMPRESSORA"),
                                     QStringLiteral("S")) != QLatin1String("N");
    const int margemGravada =
        ini.ReadString(QStringLiteral("NFCE"), QStringLiteral("MARGEMESQUERDA"), QStringLiteral("0")).toInt();
    // An A4 test with a stored margin of 0 prints with 5. Otherwise the edit counts: A4 with 12
    // gives 12, and mini with 0 stays at 0.
    const int margem = !mini && margemGravada == 0 ? 5 : edtMargemEsquerda->text().toInt();
    try {
        // Declared before the DANFE object, which receives its address, so it is destroyed after
        // it. The 58mm flag is set before anything is printed.
        TImpressao impressao(&m_contexto.conexao, margem, mini, impressora);
        impressao.Mini58mm = mini && chkImpressora58mm->isChecked();
        TfrmNFCeDanfe danfe(&m_contexto.conexao, QStringLiteral("NFCE"), &impressao, m_contexto.arquivos.estacao);
        danfe.ImprimeNFCeTeste();
    } catch (const ErroImpressao &e) {
        // A copy is taken because replace changes the string in place; the "[n]" marks in the text
        // become line breaks for the message.
        QString texto = e.texto();
        shared::MostraMensagem(texto.replace(QLatin1String("[n]"), QLatin1String("\n")),
                               platform::MessageKind::Information);
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Information);
    }
}

} // namespace tavil::pos
