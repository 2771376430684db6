/*
 * Builds the purchase tax tab and keeps its widgets and the current invoice line in step. Most
 * edits are bound by the editor's Liga and LigaCombo; the IPI, its framework, the import box and
 * the FCP value are handled here. POR_IPI serves as a working field that holds a rate or an
 * amount, depending on cbIPI: AbreModoIPI loads it when a line opens and GravaIPI splits it again
 * for posting. The editor's flag m_mostrandoLinha marks changes made by the program, so that they
 * are not written back as if typed.
 */
#include "backoffice/documents/lines/ui/aba_compra_cad_item.h"

#include "backoffice/documents/lines/ui/form_cad_item_apoio.h"

namespace tavil::backoffice::items {

// The editor owns this object, while the widgets belong to the tab page. KvDBEditIPI is created
// without a binding because its decimals and its meaning change with cbIPI.
TAbaCompraCadItem::TAbaCompraCadItem(TFormCadItem &editor, QWidget *aba, QFormLayout *formulario)
    : QObject(&editor), m_editor(editor)
{
    const int cp = shared::CasasDecimaisPreco;
    cbIPI = new QComboBox(aba);
    cbIPI->setObjectName(QStringLiteral("cbIPI"));
    // The order of the items is a rule for the whole class: index 0 is a rate and index 1 an
    // amount.
    cbIPI->addItems({QStringLiteral("Em percentual"), QStringLiteral("Em R$")});
    KvDBEditIPI = NovoEdit(aba, QStringLiteral("KvDBEditIPI"));
    LabelPOR_IPI = new QLabel(QStringLiteral("% IPI:"), aba);
    LabelPOR_IPI->setObjectName(QStringLiteral("LabelPOR_IPI"));
    formulario->addRow(QStringLiteral("% Base ICMS"),
                       m_editor.Liga(aba, "KvDBEditPOR_BC_ICMS", "POR_BC_ICMS", 2));
    formulario->addRow(QStringLiteral("% ICMS"), m_editor.Liga(aba, "KvDBEditPOR_ICMS", "POR_ICMS", 2));
    formulario->addRow(QStringLiteral("CST IPI"),
                       m_editor.LigaCombo(aba, "DBComboBoxCST_IPI", "CST_IPI",
                                          {QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02"),
                                           QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("05"),
                                           QStringLiteral("49"), QStringLiteral("50"), QStringLiteral("51"),
                                           QStringLiteral("52"), QStringLiteral("53"), QStringLiteral("54"),
                                           QStringLiteral("55"), QStringLiteral("99")}));
    dblCENQ = new QComboBox(aba);
    dblCENQ->setObjectName(QStringLiteral("dblCENQ"));
    formulario->addRow(QStringLiteral("Enquadramento IPI"), dblCENQ);
    m_editor.m_combosLigados.emplace_back(dblCENQ, QStringLiteral("CENQ"));
    // Filling the combo and showing a line also change the index, so the slot writes only after
    // the editor has finished opening and while no line is being shown. The item's data, the bare
    // code, is stored and not the visible text with the description.
    connect(dblCENQ, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_editor.m_mostrandoLinha && m_editor.bTerminou_OnShow)
            DefineCampo(m_editor.m_hospede.Linhas(), QStringLiteral("CENQ"),
                        dblCENQ->currentData().toString());
    });
    formulario->addRow(QStringLiteral("IPI"), cbIPI);
    formulario->addRow(LabelPOR_IPI, KvDBEditIPI);
    formulario->addRow(QStringLiteral("% Base IPI"), m_editor.Liga(aba, "KvDBEdit17", "IPI_VBC", 2));
    QStringList cstPisCompra;
    // One list serves both the PIS and the COFINS combo, so a change here affects the two.
    for (int c : {50, 51, 52, 53, 54, 55, 56, 60, 61, 62, 63, 64, 65, 66, 67, 70, 71, 72, 73, 74, 75, 98, 99})
        cstPisCompra << QString::number(c);
    formulario->addRow(QStringLiteral("CST PIS"),
                       m_editor.LigaCombo(aba, "DBComboBoxCST_PIS", "CST_PIS", cstPisCompra));
    formulario->addRow(QStringLiteral("% PIS"), m_editor.Liga(aba, "KvDBEditPIS", "POR_PIS", 2));
    formulario->addRow(QStringLiteral("% Base PIS"), m_editor.Liga(aba, "dbedtPOR_BC_PIS", "POR_BC_PIS", 2));
    formulario->addRow(QStringLiteral("CST COFINS"),
                       m_editor.LigaCombo(aba, "DBComboBoxCST_COFINS", "CST_COFINS", cstPisCompra));
    formulario->addRow(QStringLiteral("% COFINS"), m_editor.Liga(aba, "KvDBEditCOFINS", "POR_COFINS", 2));
    formulario->addRow(QStringLiteral("% Base COFINS"),
                       m_editor.Liga(aba, "dbedtPOR_BC_COFINS", "POR_BC_COFINS", 2));
    dbchbVLR_BC_ICMS_DG = new QCheckBox(QStringLiteral("Cálculo automático"), aba);
    dbchbVLR_BC_ICMS_DG->setObjectName(QStringLiteral("dbchbVLR_BC_ICMS_DG"));
    dbchbVLR_BC_ICMS_DG->setChecked(true);
    formulario->addRow(dbchbVLR_BC_ICMS_DG);
    lblVLR_BC_ICMS = new QLabel(QStringLiteral("Valor Base ICMS"), aba);
    dbedtVLR_BC_ICMS = m_editor.Liga(aba, "dbedtVLR_BC_ICMS", "VLR_BC_ICMS", cp);
    formulario->addRow(lblVLR_BC_ICMS, dbedtVLR_BC_ICMS);
    lblVlrICMS = new QLabel(QStringLiteral("Valor ICMS"), aba);
    KvDBEditValor_ICMS = m_editor.Liga(aba, "KvDBEditValor_ICMS", "VLR_ICMS", 2);
    formulario->addRow(lblVlrICMS, KvDBEditValor_ICMS);
    // `clicked` answers the user alone. ExibeCamposImportacao sets the box by program, and
    // `setChecked` does not emit this signal, so the two methods do not call each other in a loop.
    connect(dbchbVLR_BC_ICMS_DG, &QCheckBox::clicked, this, [this] { dbchbVLR_BC_ICMS_DGClick(); });
    KvDBEditPOR_FCP = m_editor.Liga(aba, "KvDBEditPOR_FCP", "POR_FCP_ST", 2);
    KvDBEditBC_FCP = m_editor.Liga(aba, "KvDBEditBC_FCP", "VLR_BC_FCP_ST", 2);
    DBTextValorST = new QLabel(aba);
    DBTextValorST->setObjectName(QStringLiteral("DBTextValorST"));
    formulario->addRow(QStringLiteral("% FCP ST"), KvDBEditPOR_FCP);
    formulario->addRow(QStringLiteral("Valor BC FCP ST"), KvDBEditBC_FCP);
    formulario->addRow(QStringLiteral("Valor FCP ST"), DBTextValorST);
    // leaving the rate or the base recalculates the value once the other one is filled (a cleared one
    // counts as 0)
    for (const auto &[e, outro] :
         {std::pair{KvDBEditPOR_FCP, KvDBEditBC_FCP}, std::pair{KvDBEditBC_FCP, KvDBEditPOR_FCP}})
        connect(e, &QLineEdit::editingFinished, this, [this, outro = outro] {
            // CalculaFCPST reads the line's fields and not these edits, so it counts on the typed
            // value having reached the line before this slot runs.
            if (!outro->text().trimmed().isEmpty())
                CalculaFCPST();
        });
    // Connected after the combo got its items: adding the first one selects it and would already
    // call cbIPIChange, which reads the editor's line.
    connect(cbIPI, &QComboBox::currentIndexChanged, this, [this] { cbIPIChange(); });
    // The number goes to POR_IPI in both modes, even when it is an amount; GravaIPI moves it
    // later. Text refused by ConfereValor does not reach the line.
    connect(KvDBEditIPI, &QLineEdit::editingFinished, this, [this] {
        if (m_editor.ConfereValor(KvDBEditIPI, QStringLiteral("POR_IPI")))
            DefineCampo(m_editor.m_hospede.Linhas(), QStringLiteral("POR_IPI"),
                        QVariant::fromValue(LeNumero(KvDBEditIPI->text())));
    });
}

// The codes are kept trimmed as item data, because MostraCompra looks them up with a trimmed
// value. Items are added without clearing the combo, so a second call would list them twice.
void TAbaCompraCadItem::PreencheEnquadramentos()
{
    const QList<TCodigoDescricao> enquadramentos =
        TTabelasFiscais(m_editor.m_conexao).Lista(TTabelaFiscal::CENQ);
    dblCENQ->addItem(QString(), QString());
    for (const TCodigoDescricao &e : enquadramentos)
        dblCENQ->addItem(e.codigo.trimmed() + QStringLiteral(" - ") + e.descricao, e.codigo.trimmed());
}

// A rate above 0 selects the rate mode. Otherwise the stored amount moves to the working field:
// VLR_IPI 35.50 with POR_IPI 0 opens as 35.50 in amount mode. A line with neither also opens in
// amount mode, showing 0.
void TAbaCompraCadItem::AbreModoIPI(ClientDataSet &l)
{
    // a stored IPI amount opens as an amount
    if (MoedaCampo(l, QStringLiteral("POR_IPI")) > Currency()) {
        cbIPI->setCurrentIndex(0);
    } else {
        // The field is written before the index changes, since the change runs cbIPIChange, which
        // fills the edit from POR_IPI.
        DefineCampo(l, QStringLiteral("POR_IPI"),
                    QVariant::fromValue(MoedaCampo(l, QStringLiteral("VLR_IPI"))));
        cbIPI->setCurrentIndex(1);
    }
}

void TAbaCompraCadItem::MostraIPI(const ClientDataSet &l)
{
    KvDBEditIPI->setText(Mostra(MoedaCampo(l, QStringLiteral("POR_IPI")), 2));
}

void TAbaCompraCadItem::MostraCompra(const ClientDataSet &l)
{
    // A code that is not in the list gives -1 and leaves the combo without a choice. This can fire
    // the combo's slot, so the caller should have m_mostrandoLinha set to keep the line's CENQ.
    const int cenq = dblCENQ->findData(TextoCampo(l, QStringLiteral("CENQ")).trimmed());
    dblCENQ->setCurrentIndex(cenq);
    DBTextValorST->setText(Mostra(MoedaCampo(l, QStringLiteral("VLR_FCP_ST")), 2));
}

void TAbaCompraCadItem::GravaIPI(ClientDataSet &l)
{
    // The reverse of AbreModoIPI. In amount mode 35.50 is copied to VLR_IPI before POR_IPI becomes
    // 0; swapping the two steps would lose it. For the same reason it must run once per posting: a
    // second run would copy the 0.
    if (cbIPI->currentIndex() == 1) {
        DefineCampo(l, QStringLiteral("VLR_IPI"),
                    QVariant::fromValue(MoedaCampo(l, QStringLiteral("POR_IPI"))));
        DefineCampo(l, QStringLiteral("POR_IPI"), QVariant::fromValue(Currency()));
    } else {
        DefineCampo(l, QStringLiteral("VLR_IPI"), QVariant::fromValue(Currency()));
    }
}

// Switching the mode converts nothing: a rate of 10 becomes an amount of 10, with a new label and
// other decimals.
void TAbaCompraCadItem::cbIPIChange()
{
    const bool valor = cbIPI->currentIndex() == 1;
    LabelPOR_IPI->setText(valor ? QStringLiteral("R$ IPI:") : QStringLiteral("% IPI:"));
    // The flag is put back to its earlier value and not simply cleared, because this can run while
    // the editor is showing a line.
    const bool antes = m_editor.m_mostrandoLinha;
    m_editor.m_mostrandoLinha = true;
    KvDBEditIPI->setText(Mostra(MoedaCampo(m_editor.m_hospede.Linhas(), QStringLiteral("POR_IPI")),
                                valor ? shared::CasasDecimaisPreco : 2));
    m_editor.m_mostrandoLinha = antes;
}

void TAbaCompraCadItem::ExibeCamposImportacao()
{
    // The first digit decides: "3102" is an import, "1102" is not.
    const bool importacao = TextoCampo(m_editor.m_hospede.Linhas(), QStringLiteral("CFOP")).startsWith(u'3');
    m_editor.PageControl1->setTabVisible(m_editor.PageControl1->indexOf(m_editor.tsDI), importacao);
    dbchbVLR_BC_ICMS_DG->setVisible(importacao);
    if (importacao) {
        m_editor.m_mostrandoLinha = true;
        // Just "S" means typed by hand, so an empty field shows the box checked.
        dbchbVLR_BC_ICMS_DG->setChecked(
            TextoCampo(m_editor.m_hospede.Linhas(), QStringLiteral("VLR_BC_ICMS_DG")) != QLatin1String("S"));
        m_editor.m_mostrandoLinha = false;
    }
    // The box keeps its state while hidden, so the import test is repeated here; otherwise a box
    // left unchecked would show the typed fields on another CFOP.
    const bool digitado = importacao && !dbchbVLR_BC_ICMS_DG->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(dbedtVLR_BC_ICMS), static_cast<QWidget *>(lblVLR_BC_ICMS),
                       static_cast<QWidget *>(KvDBEditValor_ICMS), static_cast<QWidget *>(lblVlrICMS)})
        w->setVisible(digitado);
    dbedtVLR_BC_ICMS->setEnabled(digitado);
    KvDBEditValor_ICMS->setEnabled(digitado);
}

// The choice has to be stored before ExibeCamposImportacao is called, because that method sets the
// box again from the field. With the old value still there, the user's click would be undone.
void TAbaCompraCadItem::dbchbVLR_BC_ICMS_DGClick()
{
    ClientDataSet &l = m_editor.m_hospede.Linhas();
    if (!TextoCampo(l, QStringLiteral("CFOP")).startsWith(u'3'))
        return;
    if (l.state() == DataSetState::Browse)
        l.edit();
    // checked: the base is calculated; unchecked: typed by hand
    DefineCampo(l, QStringLiteral("VLR_BC_ICMS_DG"),
                dbchbVLR_BC_ICMS_DG->isChecked() ? QStringLiteral("N") : QStringLiteral("S"));
    ExibeCamposImportacao();
}

// Takes both inputs from the line, which must already hold them. The label is not bound to the
// field, so it is updated by hand after the value is stored.
void TAbaCompraCadItem::CalculaFCPST()
{
    ClientDataSet &l = m_editor.m_hospede.Linhas();
    if (l.state() == DataSetState::Browse)
        l.edit();
    const Currency v = ValorFCPST(MoedaCampo(l, QStringLiteral("POR_FCP_ST")),
                                  MoedaCampo(l, QStringLiteral("VLR_BC_FCP_ST")));
    DefineCampo(l, QStringLiteral("VLR_FCP_ST"), QVariant::fromValue(v));
    DBTextValorST->setText(Mostra(v, 2));
}

} // namespace tavil::backoffice::items
