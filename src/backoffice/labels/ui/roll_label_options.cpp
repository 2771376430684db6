// The print options of the roll-label form: their store per printer model and the handlers and input
// rules of the option controls.
#include "backoffice/labels/ui/roll_label_form.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "backoffice/labels/label_models.h"
#include "platform/core/format.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::labels {

// Gathers the option controls into one row for the current printer model and hands it to
// GravaOpcoesEtiqueta; pCarrega_Config_Salva is the way back. btnImprimirClick calls it once its
// checks have passed, so the stored row is what the user last printed with. A failed save shows a
// warning and leaves iID_ETIBOB as it was, and the caller carries on with the print.
void TFormEtiquetasBobina::pGrava_Config()
{
    TOpcoesEtiquetaBobina o;
    o.idEtibob = iID_ETIBOB;
    o.modeloImpressora = sModelo_Imp;
    // The last layout's caption is the fallback when no radio is checked, so the row never goes
    // out without a layout.
    QString legenda = LayoutsForm().back().legenda;
    for (const TLayoutForm &lf : LayoutsForm())
        if (radios.at(lf.id)->isChecked()) {
            legenda = lf.legenda;
            break;
        }
    o.modeloEtiqueta = legenda;
    // The tick counts only while the box is enabled. The boxes below count only while not hidden;
    // isHidden() looks at the box's own hide(), whereas isVisible() would also be false when the
    // box's tab page is not the one showing.
    o.imprimirParcelamento = CheckBoxPrazo->isChecked() && CheckBoxPrazo->isEnabled();
    o.parcelas = EditParcelas->text();
    o.porJuro = EditJuro->text();
    o.margem = EditMargem->text();
    o.recuoSuperior = edtRecuoSup->text();
    o.imprimirPreco = cckPreco->isChecked();
    o.precoPromocional = chbxPrecoPromo->isChecked() && !chbxPrecoPromo->isHidden();
    o.utilizarReferencia = cckReferencia->isChecked();
    o.referenciaBarras = chbxRef_barras->isChecked() && !chbxRef_barras->isHidden();
    o.descricaoMaior = chbxTamanhoDescricao->isChecked() && !chbxTamanhoDescricao->isHidden();
    o.ocultarPreco = chbxPresente->isChecked() && !chbxPresente->isHidden();
    if (GravaOpcoesEtiqueta(m_conexao, o))
        iID_ETIBOB = o.idEtibob;
    else
        shared::MostraMensagem(kFalhaGravarOpcoes, platform::MessageKind::Warning);
}

// Puts the stored row of a model back into the controls. The layout goes first, because the
// larger-description step further down asks which layout is checked.
void TFormEtiquetasBobina::pCarrega_Config_Salva(const QString &modelo)
{
    const std::optional<TOpcoesEtiquetaBobina> linha = CarregaOpcoesEtiqueta(m_conexao, modelo);
    if (!linha) {
        // With no stored row the controls stay as they are. The id returns to 0 so that the next
        // save does not carry the id of the model chosen before.
        iID_ETIBOB = 0;
        bLibera_Evento = true;
        return;
    }
    // While this is false the click handlers of the option boxes return at once, so loading opens
    // no messages and moves no focus. What those handlers would enable, show or hide is therefore
    // set by hand below.
    bLibera_Evento = false;
    iID_ETIBOB = linha->idEtibob;
    const TLayoutForm &lf = LayoutDaLegenda(linha->modeloEtiqueta);
    // a stored layout this model does not offer (its button is hidden) leaves "1x1" checked
    const TModeloImpressora *m = ModeloImpressora(modelo);
    if (!m || !m->ocultos.contains(lf.id)) {
        radios.at(lf.id)->setChecked(true);
        LayoutClick(lf.id);
    }
    if (!linha->imprimirParcelamento) {
        if (CheckBoxPrazo->isEnabled())
            CheckBoxPrazo->setChecked(false);
        // The stored values are filled in even with instalments off, so they are there when the
        // user ticks the box again.
        EditParcelas->setText(linha->parcelas);
        EditJuro->setText(linha->porJuro);
        EditParcelas->setEnabled(false);
        EditJuro->setEnabled(false);
    } else {
        CheckBoxPrazo->setEnabled(true);
        CheckBoxPrazo->setChecked(true);
        EditParcelas->setEnabled(true);
        EditJuro->setEnabled(true);
        EditParcelas->setText(linha->parcelas);
        EditJuro->setText(linha->porJuro);
    }
    EditMargem->setText(linha->margem);
    edtRecuoSup->setText(linha->recuoSuperior);
    if (!linha->imprimirPreco) {
        cckPreco->setChecked(false);
        chbxPrecoPromo->hide();
    } else {
        cckPreco->setChecked(true);
    }
    if (!linha->precoPromocional) {
        if (!chbxPrecoPromo->isHidden())
            chbxPrecoPromo->setChecked(false);
    } else {
        // Shown as well as ticked, since pGrava_Config takes a hidden box as off and the next save
        // would lose the stored choice. The same holds for the other boxes that can be hidden.
        chbxPrecoPromo->show();
        chbxPrecoPromo->setChecked(true);
    }
    if (!linha->utilizarReferencia) {
        cckReferencia->setChecked(false);
    } else {
        cckReferencia->setChecked(true);
        chbxRef_barras->show();
    }
    if (!linha->referenciaBarras) {
        if (!chbxRef_barras->isHidden())
            chbxRef_barras->setChecked(false);
    } else {
        chbxRef_barras->show();
        chbxRef_barras->setChecked(true);
    }
    if (!linha->descricaoMaior) {
        if (!chbxTamanhoDescricao->isHidden())
            chbxTamanhoDescricao->setChecked(false);
    } else {
        chbxTamanhoDescricao->show();
        chbxTamanhoDescricao->setChecked(true);
        // Overrides the instalment setting made above: with layout "1x1" and both options stored,
        // CheckBoxPrazo is first enabled and ticked, then unticked and disabled here. Only "1x2_2"
        // allows both together.
        if (!radios.at(QStringLiteral("1x2_2"))->isChecked()) {
            CheckBoxPrazo->setChecked(false);
            CheckBoxPrazo->setEnabled(false);
        }
    }
    if (!linha->ocultarPreco) {
        if (!chbxPresente->isHidden())
            chbxPresente->setChecked(false);
    } else {
        chbxPresente->show();
        chbxPresente->setChecked(true);
    }
    bLibera_Evento = true;
}

void TFormEtiquetasBobina::CheckBoxPrazoClick()
{
    if (!bLibera_Evento)
        return;
    EditParcelas->setEnabled(CheckBoxPrazo->isChecked());
    EditJuro->setEnabled(CheckBoxPrazo->isChecked());
    if (CheckBoxPrazo->isChecked()) {
        EditParcelas->setFocus();
        EditParcelas->selectAll();
    }
}

void TFormEtiquetasBobina::cckReferenciaClick()
{
    if (!bLibera_Evento)
        return;
    if (cckReferencia->isChecked()) {
        shared::MostraMensagem(
            QStringLiteral("Marcando essa opção, a etiqueta será impressa com a referência do "
                           "produto no lugar do código."),
            platform::MessageKind::Information);
        chbxRef_barras->show();
    } else {
        // Cleared as well as hidden, because opcoesAtuais reads the tick without asking whether
        // the box is showing.
        chbxRef_barras->hide();
        chbxRef_barras->setChecked(false);
    }
}

void TFormEtiquetasBobina::cckPrecoClick()
{
    if (!bLibera_Evento)
        return;
    if (!cckPreco->isChecked() && PageControl1->currentWidget() == TabSheet1)
        shared::MostraMensagem(
            QStringLiteral("Atenção!\r\rEm algumas localidades é obrigatório que o preço apareça "
                           "nas etiquetas dos produtos expostos.\r\rCertifique se não é o seu caso."),
            platform::MessageKind::Information);
    // Purchase-invoice products cannot use the promotional price: validaPrecoPromocional does not
    // check that list, so the tick has to be taken off here.
    if (RadioNFCompra->isChecked()) {
        chbxPrecoPromo->setChecked(false);
        chbxPrecoPromo->hide();
    } else {
        chbxPrecoPromo->setVisible(cckPreco->isChecked());
    }
}

void TFormEtiquetasBobina::chbxTamanhoDescricaoClick()
{
    if (!bLibera_Evento)
        return;
    // A larger description and the instalments exclude each other in every layout but "1x2_2".
    // Unticking the description only enables the instalment box again; its earlier tick does not
    // come back.
    if (chbxTamanhoDescricao->isChecked() && !radios.at(QStringLiteral("1x2_2"))->isChecked()) {
        CheckBoxPrazo->setEnabled(false);
        CheckBoxPrazo->setChecked(false);
    } else {
        CheckBoxPrazo->setEnabled(true);
    }
}

// Called by eventFilter when the field loses focus. Empty text, "0", "-3" and a number too large
// for an int all become "1"; valid text stays as typed.
void TFormEtiquetasBobina::EditParcelasExit()
{
    bool ok = false;
    const int n = EditParcelas->text().trimmed().toInt(&ok);
    if (!ok || n <= 0)
        EditParcelas->setText(QStringLiteral("1"));
}

// Checks only that the text parses as a number; the value is dropped and no range is tested. On
// failure the focus returns with the text selected, so that typing replaces it.
bool TFormEtiquetasBobina::ValidaDecimal(QLineEdit *e)
{
    double v = 0;
    if (platform::TryStrToFloat(e->text(), &v))
        return true;
    shared::MostraMensagem(QStringLiteral("Valor inválido. Digite novamente."),
                           platform::MessageKind::Warning);
    e->setFocus();
    e->selectAll();
    return false;
}

bool TFormEtiquetasBobina::eventFilter(QObject *objeto, QEvent *event)
{
    auto *e = qobject_cast<QLineEdit *>(objeto);
    if (e && event->type() == QEvent::FocusOut) {
        // The decimal check is queued because it may open a message and move the focus, which
        // should wait until the current focus change is over. FocusOut itself is not consumed and
        // still reaches the base class.
        if (e == EditParcelas)
            EditParcelasExit();
        else if (e == EditJuro || e == EditMargem || e == edtRecuoSup)
            QMetaObject::invokeMethod(
                this, [this, e] { ValidaDecimal(e); }, Qt::QueuedConnection);
    }
    if (e && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const QString t = k->text();
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (e == EditParcelas) {
            if (enter) {
                EditJuro->setFocus();
                EditJuro->selectAll();
                return true;
            }
            // Drops printable characters that are not digits. Backspace, arrows and Ctrl+V have
            // empty or unprintable text and pass, so pasted letters can still get in and are left
            // to EditParcelasExit.
            if (!t.isEmpty() && t[0].isPrint() && !t[0].isDigit())
                return true;
        } else if (e == EditJuro || e == EditMargem) {
            if (enter) {
                // Enter moves on to the first print button that is visible. The names are looked
                // up with at(), which throws if one of them is not in the map.
                for (const char *nome : {"btnImprimirArgox", "btnImprimirArgoxPlus", "btnImprimirZebra",
                                         "btnImprimirGC420", "btnImprimirElgin"})
                    if (QPushButton *b = botoesImprimir.at(QLatin1String(nome)); b->isVisible()) {
                        b->setFocus();
                        break;
                    }
                return true;
            }
            // Either separator key enters a comma, so "2.5" typed becomes "2,5". A second comma is
            // not stopped here; ValidaDecimal judges the text when the field is left. edtRecuoSup
            // has no key rule and relies on that check alone.
            if (t == QLatin1String(".") || t == QLatin1String(",")) {
                e->insert(QStringLiteral(","));
                return true;
            }
            if (!t.isEmpty() && t[0].isPrint() && !t[0].isDigit())
                return true;
        }
    }
    return shared::TFPadraoFormGeral::eventFilter(objeto, event);
}

} // namespace tavil::backoffice::labels
