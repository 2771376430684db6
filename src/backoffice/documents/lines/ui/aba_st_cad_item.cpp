#include "backoffice/documents/lines/ui/aba_st_cad_item.h"

#include "backoffice/documents/lines/ui/form_cad_item_apoio.h"

namespace tavil::backoffice::items {

TAbaSTCadItem::TAbaSTCadItem(TFormCadItem &editor, QWidget *aba, QFormLayout *formulario)
    : QObject(&editor), m_editor(editor)
{
    const int cp = shared::CasasDecimaisPreco;
    KvDBEditVLR_BC_ICMS_ST = m_editor.Liga(aba, "KvDBEditVLR_BC_ICMS_ST", "VLR_BC_ICMS_ST_DG", cp);
    KvDBEditVLR_ICMS_ST = m_editor.Liga(aba, "KvDBEditVLR_ICMS_ST", "VLR_ICMS_ST_DG", cp);
    KvDBEditALIQ_ST_DEST = m_editor.Liga(aba, "KvDBEditALIQ_ST_DEST", "ALIQ_ST_DEST", cp);
    KvDBEditMVA = m_editor.Liga(aba, "KvDBEditMVA", "MVA", cp);
    formulario->addRow(QStringLiteral("Base ICMS ST"), KvDBEditVLR_BC_ICMS_ST);
    formulario->addRow(QStringLiteral("Valor ICMS ST"), KvDBEditVLR_ICMS_ST);
    formulario->addRow(QStringLiteral("Alíquota ST destino"), KvDBEditALIQ_ST_DEST);
    formulario->addRow(QStringLiteral("MVA"), KvDBEditMVA);
    connect(KvDBEditMVA, &QLineEdit::editingFinished, this, [this] { ExibeAbaST(); });
    lblICMSSubstituto = new QLabel(QStringLiteral("Valor ICMS Substituto"), aba);
    lblICMSSubstituto->setObjectName(QStringLiteral("lblICMSSubstituto"));
    KvDBedtICMSSubstituto = m_editor.Liga(aba, "KvDBedtICMSSubstituto", "VLR_ICMS_SUBSTITUTO", cp);
    formulario->addRow(lblICMSSubstituto, KvDBedtICMSSubstituto);
    pnlSTRetido = new QGroupBox(QStringLiteral("ST retido"), aba);
    pnlSTRetido->setObjectName(QStringLiteral("pnlSTRetido"));
    auto *fRet = new QFormLayout(pnlSTRetido);
    fRet->addRow(QStringLiteral("Valor BC ICMS ST retido"),
                 m_editor.Liga(pnlSTRetido, "KvDBEdtValorBC_ICMS_Ret", "VLR_BC_ICMS_ST_RET", cp));
    fRet->addRow(QStringLiteral("Valor ICMS ST retido"),
                 m_editor.Liga(pnlSTRetido, "KvDBEdtValor_ICMS_Ret", "VLR_ICMS_ST_RET", cp));
    pnlSTRetido->setVisible(false);
    formulario->addRow(pnlSTRetido);
    auto *btnST = new QPushButton(QStringLiteral("Valores de ST da última compra"), aba);
    btnST->setObjectName(QStringLiteral("btnSTCompra"));
    formulario->addRow(btnST);
    connect(btnST, &QPushButton::clicked, this, [this] { btnSTCompraClick(); });
    formulario->addRow(
        new QLabel(QStringLiteral("Atenção!\nPara o preenchimento correto dos valores retidos de ICMS-ST, "
                                  "consulte o seu contabilista."),
                   aba));
}

void TAbaSTCadItem::ExibeICMSSubstituto()
{
    if (m_editor.Tag != kModoVenda)
        return;
    ClientDataSet &l = m_editor.m_hospede.Linhas();
    const bool mostra =
        MostraICMSSubstituto(TextoCampo(l, QStringLiteral("CST")), TextoCampo(l, QStringLiteral("CSOSN")));
    lblICMSSubstituto->setVisible(mostra);
    KvDBedtICMSSubstituto->setVisible(mostra);
    if (!mostra) {
        if (l.state() == DataSetState::Browse)
            l.edit();
        DefineCampo(l, QStringLiteral("VLR_ICMS_SUBSTITUTO"), QVariant::fromValue(Currency()));
        KvDBedtICMSSubstituto->setText(Mostra(Currency(), shared::CasasDecimaisPreco));
    }
}

void TAbaSTCadItem::ExibeAbaST()
{
    const ClientDataSet &l = m_editor.m_hospede.Linhas();
    const int i = m_editor.PageControl1->indexOf(m_editor.tsST);
    m_editor.PageControl1->setTabVisible(i, false);
    if (MostraAbaST(m_editor.Tag != kModoVenda, MoedaCampo(l, QStringLiteral("MVA")),
                    shared::CFOPDevolucaoRetorno(TextoCampo(l, QStringLiteral("CFOP"))),
                    TextoCampo(l, QStringLiteral("CST")), TextoCampo(l, QStringLiteral("CSOSN")))) {
        m_editor.PageControl1->setTabVisible(i, true);
        m_editor.PageControl1->setCurrentIndex(i);
    }
}

void TAbaSTCadItem::btnSTCompraClick()
{
    if (m_editor.Tag != kModoVenda)
        return;
    const TResultadoSTCompra r =
        AplicaSTUltimaCompra(m_editor.m_conexao, m_editor.m_hospede.Linhas(), m_editor.dblCST->currentText(),
                             m_editor.dblCSOSN->currentText());
    m_editor.MostraLinha();
    if (r == TResultadoSTCompra::SemNotaEntrada)
        KvDBEditVLR_BC_ICMS_ST->setFocus();
}

} // namespace tavil::backoffice::items
