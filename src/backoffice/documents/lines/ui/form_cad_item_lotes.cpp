// The line-item editor's serials, lots, stock locations and composition.
#include "backoffice/documents/lines/ui/form_cad_item_apoio.h"

namespace tavil::backoffice::items {

// Rebuilds the list from the product's serials and ticks those that CDSEST_SERIAL holds for this
// line. The CFOP's movement decides which serials are read, so a change of movement calls for a
// new load.
void TFormCadItem::CarregaListaSeriais()
{
    ClientDataSet &l = m_hospede.Linhas();
    const int ident = InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR"));
    const int numItem = InteiroCampo(l, QStringLiteral("NUM_ITEM"));
    const bool movimenta =
        shared::TipoBaixaEstoqueCFOP(TextoCampo(l, QStringLiteral("CFOP")), m_conexao) == QLatin1String("S");
    // Signals stay blocked while items are created and ticked, so that filling the list is not
    // taken for the user ticking serials.
    CheckListBoxSerial->blockSignals(true);
    CheckListBoxSerial->clear();
    for (const TSerialProduto &s : LeSeriaisProduto(m_conexao, ident, movimenta)) {
        // A serial already used in a composition cannot also be sold by itself, so it is left out.
        if (m_composicao && std::any_of(m_composicao->cdsSeriais.begin(), m_composicao->cdsSeriais.end(),
                                        [&](const TSerialComp &c) { return c.idSerial == s.idSerial; }))
            continue;
        bool desteItem = false, deOutro = false;
        for (int row = 0; row < CDSEST_SERIAL.recordCount(); ++row) {
            // Number and product are both compared, since two products can carry the same serial
            // number.
            if (ValorLinha(CDSEST_SERIAL, row, QStringLiteral("NUM_SERIAL")).toString() != s.numSerial ||
                ValorLinha(CDSEST_SERIAL, row, QStringLiteral("ID_IDENTIFICADOR")).toInt() != ident)
                continue;
            (ValorLinha(CDSEST_SERIAL, row, QStringLiteral("NUM_ITEM")).toInt() == numItem ? desteItem
                                                                                           : deOutro) = true;
        }
        if (deOutro && !desteItem)
            continue;
        auto *item = new QListWidgetItem(s.numSerial, CheckListBoxSerial);
        item->setData(Qt::UserRole, s.idSerial);
        item->setCheckState(desteItem ? Qt::Checked : Qt::Unchecked);
    }
    CheckListBoxSerial->blockSignals(false);
}

// Keeps CDSEST_SERIAL in step with one tick, then makes the line's quantity equal to the number of
// ticked serials. A negative row is read as the first one, and an empty list gives no item and
// ends the call.
void TFormCadItem::CheckListBoxSerialClickCheck(int linha)
{
    auto *item = CheckListBoxSerial->item(linha < 0 ? 0 : linha);
    if (!item)
        return;
    ClientDataSet &l = m_hospede.Linhas();
    const int numItem = InteiroCampo(l, QStringLiteral("NUM_ITEM"));
    if (item->checkState() == Qt::Checked) {
        // A sale records the serial when it is ticked. On a purchase no row is added here, because
        // BitBtnSerial_NovoClick has already added it.
        if (Tag == kModoVenda) {
            CDSEST_SERIAL.append();
            DefineCampo(CDSEST_SERIAL, QStringLiteral("ID_SERIAL"), item->data(Qt::UserRole).toInt());
            DefineCampo(CDSEST_SERIAL, QStringLiteral("ID_IDENTIFICADOR"),
                        InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR")));
            DefineCampo(CDSEST_SERIAL, QStringLiteral("NUM_ITEM"), numItem);
            DefineCampo(CDSEST_SERIAL, QStringLiteral("NUM_SERIAL"), item->text());
            CDSEST_SERIAL.post();
        }
    } else if (CDSEST_SERIAL.locate(QStringLiteral("NUM_SERIAL"), item->text())) {
        // Read before deleteRecord, since afterwards the dataset no longer stands on this row. An
        // ID_SERIAL of 0 marks a serial that was typed in and has no id of its own yet.
        const bool digitado = InteiroCampo(CDSEST_SERIAL, QStringLiteral("ID_SERIAL")) == 0;
        CDSEST_SERIAL.deleteRecord();
        // a serial typed in this editor leaves the list with its row
        if (Tag != kModoVenda && digitado)
            delete CheckListBoxSerial->takeItem(CheckListBoxSerial->row(item));
    }
    // Counted after any removal above, over the whole list: five serials with three ticked give a
    // quantity of 3.
    int marcados = 0;
    for (int i = 0; i < CheckListBoxSerial->count(); ++i)
        marcados += CheckListBoxSerial->item(i)->checkState() == Qt::Checked ? 1 : 0;
    if (l.state() == DataSetState::Browse)
        l.edit();
    KvDBEditQuantidade->setText(QString::number(marcados));
    DefineCampo(l, QStringLiteral("QTD_ITEM"), QVariant::fromValue(Currency(marcados)));
    // Runs the same step as leaving the quantity field, so whatever depends on the quantity
    // follows the ticks as it would a typed value.
    KvDBEditQuantidadeExit();
}

int TFormCadItem::SeriaisMarcados() const
{
    int marcados = 0;
    for (int i = 0; i < CheckListBoxSerial->count(); ++i)
        marcados += CheckListBoxSerial->item(i)->checkState() == Qt::Checked ? 1 : 0;
    return marcados;
}

// Adds a serial typed by the user: it must be new to the list and, unless the CFOP is a return, is
// also checked against the product's registered serials. It then goes into CDSEST_SERIAL and into
// the list, ticked.
void TFormCadItem::BitBtnSerial_NovoClick()
{
    if (!PerguntaNovoSerial)
        return;
    const std::optional<QString> resposta = PerguntaNovoSerial();
    if (!resposta || resposta->isEmpty())
        return;
    const QString numero = *resposta;
    if (!CheckListBoxSerial->findItems(numero, Qt::MatchExactly).isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Serial já encontra-se na lista."), MessageKind::Information);
        return;
    }
    ClientDataSet &l = m_hospede.Linhas();
    // On a return the serial is expected to be known already, so the registered ones are not
    // consulted.
    if (!shared::CFOPDevolucaoRetorno(TextoCampo(l, QStringLiteral("CFOP")))) {
        platform::db::Query q(m_conexao);
        q.setSql(
            QStringLiteral("SELECT STATUS FROM TB_EST_SERIAL WHERE ID_IDENTIFICADOR = :ID AND NUM_SERIAL = :N"
                           " AND STATUS <> 'I' ORDER BY STATUS"));
        q.param(QStringLiteral("ID")).setInteger(InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR")));
        q.param(QStringLiteral("N")).setString(numero);
        q.open();
        if (!q.eof()) {
            // Rows come sorted by STATUS and just the first is examined. Any status other than V
            // refuses the serial; V asks whether to reactivate it, with No as the default button.
            if (q.field(0).asString() != QLatin1String("V")) {
                shared::MostraMensagem(QStringLiteral("Serial já cadastrado para esse produto."),
                                       MessageKind::Warning);
                return;
            }
            if (shared::CaixaMensagem(
                    QStringLiteral("Serial já cadastrado para esse produto.\rDeseja reativar "
                                   "este serial no estoque?"),
                    QStringLiteral("Verifique"),
                    platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) !=
                platform::AnswerYes)
                return;
        }
    }
    CDSEST_SERIAL.append();
    // The zero id marks the serial as typed here; CheckListBoxSerialClickCheck relies on it to
    // drop the item from a purchase's list when it is unticked.
    DefineCampo(CDSEST_SERIAL, QStringLiteral("ID_SERIAL"), 0);
    DefineCampo(CDSEST_SERIAL, QStringLiteral("NUM_SERIAL"), numero);
    DefineCampo(CDSEST_SERIAL, QStringLiteral("ID_IDENTIFICADOR"),
                InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR")));
    DefineCampo(CDSEST_SERIAL, QStringLiteral("NUM_ITEM"), InteiroCampo(l, QStringLiteral("NUM_ITEM")));
    CDSEST_SERIAL.post();
    // Blocked so that creating and ticking the item does not run the tick handler; it is called by
    // hand below, once the item is complete and current.
    CheckListBoxSerial->blockSignals(true);
    auto *item = new QListWidgetItem(numero, CheckListBoxSerial);
    item->setData(Qt::UserRole, 0);
    item->setCheckState(Qt::Checked);
    CheckListBoxSerial->blockSignals(false);
    CheckListBoxSerial->setCurrentItem(item);
    CheckListBoxSerialClickCheck(CheckListBoxSerial->row(item));
}

// Moves the selection to the first serial containing the text, in either case, and changes no
// tick. With empty text or no match the selection stays where it was.
void TFormCadItem::MaskSerialPesquisaKeyUp(const QString &texto)
{
    if (texto.isEmpty())
        return;
    for (int i = 0; i < CheckListBoxSerial->count(); ++i)
        if (CheckListBoxSerial->item(i)->text().contains(texto, Qt::CaseInsensitive)) {
            CheckListBoxSerial->setCurrentRow(i);
            return;
        }
}

// Needs m_composicao to be set, which btnComposicaoClick checks first. The composition is selected
// before the dialog is built, because the dialog receives that object together with the line's ids
// and quantity.
void TFormCadItem::CriaDialogoComposicao()
{
    ClientDataSet &l = m_hospede.Linhas();
    m_composicao->Seleciona_Composicao(m_composicao->iIDsComposicao);
    m_dlgComposicao = std::make_unique<TFComposicao>(
        this, *m_composicao, InteiroCampo(l, QStringLiteral("ID_NFVITEM")),
        InteiroCampo(l, QStringLiteral("NUM_ITEM")), InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR")),
        MoedaCampo(l, QStringLiteral("QTD_ITEM")));
    m_dlgComposicao->FormShow();
}

void TFormCadItem::btnComposicaoClick()
{
    if (!m_composicao)
        return;
    // iIDsComposicao is text, so the selected id is turned into text to compare. A composition
    // that may not be altered, and is still the one recorded, gives a message and no dialog.
    if (!m_composicao->bPodeAlterar &&
        QString::number(m_composicao->iIDComposicao_Selecionada) == m_composicao->iIDsComposicao) {
        shared::tFuncoesComposicao::Msg_NaoAlterar(false);
        return;
    }
    // The dialog is created on the first click and kept for the next ones.
    if (!m_dlgComposicao)
        CriaDialogoComposicao();
    ExecutaComposicao(*m_dlgComposicao);
    // Cancelling on a new line drops the composition picked for it; on a line being altered
    // (sAlteracao is S) it is kept.
    if (m_dlgComposicao->Cancelou && sAlteracao != QLatin1String("S"))
        m_composicao->LimpaComposicao(InteiroCampo(m_hospede.Linhas(), QStringLiteral("NUM_ITEM")));
}

} // namespace tavil::backoffice::items
