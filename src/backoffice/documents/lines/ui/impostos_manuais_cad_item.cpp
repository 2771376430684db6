/*
 * Adds two optional blocks to the tab's form, one for manual ICMS, IPI and FCP and one for manual
 * PIS and COFINS, and carries their values between the edits and the current line of the host's
 * dataset. AbreVenda sets the boxes and panels from the line, and has to come before
 * MostraValores, which fills the ICMS, IPI and FCP edits only while their box is ticked. User
 * input goes the other way: leaving an edit writes to the line, and the IMP_MANUAL flag is derived
 * from which edits have text.
 */
#include "backoffice/documents/lines/ui/impostos_manuais_cad_item.h"

#include "backoffice/documents/lines/ui/form_cad_item_apoio.h"

namespace tavil::backoffice::items {

// The editor is the QObject parent and so owns this object, while the widgets belong to the tab or
// to the panels on it.
TImpostosManuaisCadItem::TImpostosManuaisCadItem(TFormCadItem &editor, QWidget *aba, QFormLayout *formulario)
    : QObject(&editor), m_editor(editor), m_aba(aba)
{
    chbxImpostoManual = new QCheckBox(QStringLiteral("Informar ICMS e IPI manualmente"), aba);
    chbxImpostoManual->setObjectName(QStringLiteral("chbxImpostoManual"));
    formulario->addRow(chbxImpostoManual);
    pnlImpostosManual = new QWidget(aba);
    pnlImpostosManual->setObjectName(QStringLiteral("pnlImpostosManual"));
    auto *fManual = new QFormLayout(pnlImpostosManual);
    fManual->setContentsMargins(0, 0, 0, 0);
    KvDBEditVLR_BC_ICMS_Manual = NovoEdit(pnlImpostosManual, QStringLiteral("KvDBEditVLR_BC_ICMS_Manual"));
    KvDBEditVLR_ICMS_Manual = NovoEdit(pnlImpostosManual, QStringLiteral("KvDBEditVLR_ICMS_Manual"));
    KvDBEditVLR_IPI_Manual = NovoEdit(pnlImpostosManual, QStringLiteral("KvDBEditVLR_IPI_Manual"));
    fManual->addRow(QStringLiteral("Base ICMS"), KvDBEditVLR_BC_ICMS_Manual);
    fManual->addRow(QStringLiteral("Valor ICMS"), KvDBEditVLR_ICMS_Manual);
    fManual->addRow(QStringLiteral("Valor IPI"), KvDBEditVLR_IPI_Manual);
    pnlFCP = new QWidget(pnlImpostosManual);
    pnlFCP->setObjectName(QStringLiteral("pnlFCP"));
    auto *fFCP = new QFormLayout(pnlFCP);
    fFCP->setContentsMargins(0, 0, 0, 0);
    KvDBEditPorc_FCP_Manual = NovoEdit(pnlFCP, QStringLiteral("KvDBEditPorc_FCP_Manual"));
    KvDBEditVLR_FCP_Manual = NovoEdit(pnlFCP, QStringLiteral("KvDBEditVLR_FCP_Manual"));
    fFCP->addRow(QStringLiteral("% FCP"), KvDBEditPorc_FCP_Manual);
    fFCP->addRow(QStringLiteral("Valor FCP"), KvDBEditVLR_FCP_Manual);
    fManual->addRow(pnlFCP);
    // Both panels start hidden; AbreVenda or a click on the box brings them up.
    pnlFCP->setVisible(false);
    pnlImpostosManual->setVisible(false);
    formulario->addRow(pnlImpostosManual);
    cbPisCofinsManual = new QCheckBox(QStringLiteral("Informar Valor do PIS e COFINS manualmente"), aba);
    cbPisCofinsManual->setObjectName(QStringLiteral("cbPisCofinsManual"));
    formulario->addRow(cbPisCofinsManual);
    pnlPisCofinsManual = new QWidget(aba);
    auto *fPisCofins = new QFormLayout(pnlPisCofinsManual);
    fPisCofins->setContentsMargins(0, 0, 0, 0);
    dbedtVLR_PIS_NFV = NovoEdit(pnlPisCofinsManual, QStringLiteral("dbedtVLR_PIS_NFV"));
    dbedtVLR_COFINS_NFV = NovoEdit(pnlPisCofinsManual, QStringLiteral("dbedtVLR_COFINS_NFV"));
    fPisCofins->addRow(QStringLiteral("Valor PIS"), dbedtVLR_PIS_NFV);
    fPisCofins->addRow(QStringLiteral("Valor COFINS"), dbedtVLR_COFINS_NFV);
    pnlPisCofinsManual->setVisible(false);
    formulario->addRow(pnlPisCofinsManual);
    // Uses clicked, not toggled: setChecked in AbreVenda does not emit it, so opening a line never
    // runs the handlers that write to the dataset.
    connect(chbxImpostoManual, &QCheckBox::clicked, this, [this] { chbxImpostoManualClick(); });
    connect(cbPisCofinsManual, &QCheckBox::clicked, this, [this] { cbPisCofinsManualClick(); });
    // The five edits share one handler because IMP_MANUAL depends on all of them together, not on
    // the one just left.
    for (QLineEdit *e : {KvDBEditVLR_BC_ICMS_Manual, KvDBEditVLR_ICMS_Manual, KvDBEditVLR_IPI_Manual,
                         KvDBEditPorc_FCP_Manual, KvDBEditVLR_FCP_Manual})
        connect(e, &QLineEdit::editingFinished, this, [this] { KvDBEditVLR_BC_ICMS_ManualExit(); });
    // PIS and COFINS have no part in IMP_MANUAL, so each edit writes just its own column. The edit
    // and the column name are captured by value because the list of pairs is gone once the loop
    // ends.
    for (const auto &[edit, campo] :
         {std::pair{dbedtVLR_PIS_NFV, "VLR_PIS"}, std::pair{dbedtVLR_COFINS_NFV, "VLR_COFINS"}})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit = edit, campo = campo] {
            DefineCampo(m_editor.m_hospede.Linhas(), QString::fromLatin1(campo),
                        QVariant::fromValue(LeNumero(edit->text())));
        });
}

void TImpostosManuaisCadItem::AbreVenda(const ClientDataSet &linha, bool lembrar)
{
    if (m_editor.iFinComplemento == 2)
        chbxImpostoManual->setText(QStringLiteral("Informar ICMS, IPI ou FCP manualmente"));
    // A line already flagged "S" shows its manual taxes even when the remembered choice is off.
    const bool manual = TextoCampo(linha, QStringLiteral("IMP_MANUAL")) == QLatin1String("S");
    if (!shared::CFOPDevolucaoRetorno(TextoCampo(linha, QStringLiteral("CFOP"))) && !manual) {
        chbxImpostoManual->setChecked(lembrar);
        pnlImpostosManual->setVisible(lembrar);
    } else {
        chbxImpostoManual->setChecked(lembrar || manual);
        pnlImpostosManual->setVisible(manual || lembrar);
    }
    // isVisibleTo asks whether the panel would show once the tab does. isVisible would be false
    // while the tab itself is not on screen, and the FCP panel would then stay hidden.
    pnlFCP->setVisible(pnlImpostosManual->isVisibleTo(m_aba) && m_editor.iFinComplemento == 2);
    cbPisCofinsManual->setChecked(TextoCampo(linha, QStringLiteral("VALOR_PIS_COFINS_MANUAL")) ==
                                  QLatin1String("S"));
    pnlPisCofinsManual->setVisible(cbPisCofinsManual->isChecked());
    // The rate edits belong to the editor; they are locked while the values are typed by hand.
    for (QLineEdit *e : {m_editor.dbedtPOR_PIS, m_editor.dbedtPOR_COFINS})
        e->setEnabled(!cbPisCofinsManual->isChecked());
}

// Hides without unticking or clearing anything. pnlFCP needs no entry because it sits inside
// pnlImpostosManual. The casts give the list a single element type, which the loop requires.
void TImpostosManuaisCadItem::Esconde()
{
    for (QWidget *w : {static_cast<QWidget *>(chbxImpostoManual), pnlImpostosManual,
                       static_cast<QWidget *>(cbPisCofinsManual), pnlPisCofinsManual})
        w->setVisible(false);
}

void TImpostosManuaisCadItem::MostraValores(const ClientDataSet &linha)
{
    if (chbxImpostoManual->isChecked()) {
        const struct
        {
            QLineEdit *edit;
            const char *campo;
        } manuais[] = {{KvDBEditVLR_BC_ICMS_Manual, "VLR_BC_ICMS"},
                       {KvDBEditVLR_ICMS_Manual, "VLR_ICMS"},
                       {KvDBEditVLR_IPI_Manual, "VLR_IPI"},
                       {KvDBEditPorc_FCP_Manual, "POR_FCP"},
                       {KvDBEditVLR_FCP_Manual, "VLR_FCP"}};
        // A null column leaves its edit as it was, so a value never set is not shown as zero.
        // setText does not emit editingFinished, so filling the edits writes nothing back to the
        // line.
        for (const auto &m : manuais)
            if (!ValorLinha(linha, linha.recNo() - 1, QString::fromLatin1(m.campo)).isNull())
                m.edit->setText(Mostra(MoedaCampo(linha, QString::fromLatin1(m.campo)), 2));
    }
    // Filled whether or not cbPisCofinsManual is ticked, so the values are already there when the
    // user opens the panel.
    dbedtVLR_PIS_NFV->setText(Mostra(MoedaCampo(linha, QStringLiteral("VLR_PIS")), 2));
    dbedtVLR_COFINS_NFV->setText(Mostra(MoedaCampo(linha, QStringLiteral("VLR_COFINS")), 2));
}

void TImpostosManuaisCadItem::chbxImpostoManualClick()
{
    ClientDataSet &l = m_editor.m_hospede.Linhas();
    pnlImpostosManual->setVisible(chbxImpostoManual->isChecked());
    const std::pair<QLineEdit *, const char *> manuais[] = {{KvDBEditVLR_BC_ICMS_Manual, "VLR_BC_ICMS"},
                                                            {KvDBEditVLR_ICMS_Manual, "VLR_ICMS"},
                                                            {KvDBEditVLR_IPI_Manual, "VLR_IPI"}};
    if (chbxImpostoManual->isChecked()) {
        for (const auto &[edit, campo] : manuais) {
            // The "0" matters: it counts as text for the handler called below. With VLR_IPI null
            // the edit gets "0", and that call writes 0 to the column and sets IMP_MANUAL to "S".
            edit->setText(QStringLiteral("0"));
            if (!ValorLinha(l, l.recNo() - 1, QString::fromLatin1(campo)).isNull())
                edit->setText(Mostra(MoedaCampo(l, QString::fromLatin1(campo)), 2));
        }
    } else {
        // Emptying all five edits is what makes the call below set IMP_MANUAL to "N". The value
        // columns themselves keep what they held, since an empty edit is not written.
        for (QLineEdit *e : {KvDBEditVLR_BC_ICMS_Manual, KvDBEditVLR_ICMS_Manual, KvDBEditVLR_IPI_Manual,
                             KvDBEditPorc_FCP_Manual, KvDBEditVLR_FCP_Manual})
            e->clear();
    }
    // Must follow the filling or clearing above, because it reads the edits and not the box.
    KvDBEditVLR_BC_ICMS_ManualExit();
    pnlFCP->setVisible(chbxImpostoManual->isChecked() && m_editor.iFinComplemento == 2);
}

void TImpostosManuaisCadItem::KvDBEditVLR_BC_ICMS_ManualExit()
{
    ClientDataSet &l = m_editor.m_hospede.Linhas();
    // Edit mode is entered only from Browse, so a line already being inserted or edited keeps its
    // pending state. Nothing here posts the line.
    if (l.state() == DataSetState::Browse)
        l.edit();
    bool algum = false;
    const std::pair<QLineEdit *, const char *> manuais[] = {{KvDBEditVLR_BC_ICMS_Manual, "VLR_BC_ICMS"},
                                                            {KvDBEditVLR_ICMS_Manual, "VLR_ICMS"},
                                                            {KvDBEditVLR_IPI_Manual, "VLR_IPI"},
                                                            {KvDBEditPorc_FCP_Manual, "POR_FCP"},
                                                            {KvDBEditVLR_FCP_Manual, "VLR_FCP"}};
    for (const auto &[edit, campo] : manuais) {
        // Blank or all spaces means "not informed" and leaves the column alone; "0" is a real
        // value. With "0" in the base and the other four empty, only VLR_BC_ICMS is written and
        // IMP_MANUAL becomes "S".
        const bool texto = !edit->text().trimmed().isEmpty();
        algum = algum || texto;
        if (texto)
            DefineCampo(l, QString::fromLatin1(campo), QVariant::fromValue(LeNumero(edit->text())));
    }
    DefineCampo(l, QStringLiteral("IMP_MANUAL"), algum ? QStringLiteral("S") : QStringLiteral("N"));
}

// Works on the widgets only; VLR_PIS and VLR_COFINS change when their edits are left.
void TImpostosManuaisCadItem::cbPisCofinsManualClick()
{
    pnlPisCofinsManual->setVisible(cbPisCofinsManual->isChecked());
    for (QLineEdit *e : {m_editor.dbedtPOR_PIS, m_editor.dbedtPOR_COFINS})
        e->setEnabled(!cbPisCofinsManual->isChecked());
}

} // namespace tavil::backoffice::items
