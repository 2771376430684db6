/*
 * Ties a checkable list of serial numbers to the rows of the editor's CDSEST_SERIAL and to the
 * line's quantity. The list is filled either from the product's serials or from the rows already
 * held for the line. From then on a change of a check mark goes through
 * CheckListBoxSerialClickCheck, which updates the rows, counts the marks again and passes the
 * count to the quantity edit's check. Code that builds list entries blocks the list's signals, as
 * otherwise each entry would run that whole path.
 */
#include "backoffice/documents/lines/ui/aba_seriais_cad_item.h"

#include "backoffice/documents/lines/ui/form_cad_item_apoio.h"

namespace tavil::backoffice::items {

TAbaSeriaisCadItem::TAbaSeriaisCadItem(TFormCadItem &editor, QWidget *aba, QFormLayout *formulario)
    : QObject(&editor), m_editor(editor)
{
    CheckListBoxSerial = new QListWidget(aba);
    CheckListBoxSerial->setObjectName(QStringLiteral("CheckListBoxSerial"));
    MaskSerialPesquisa = new QLineEdit(aba);
    MaskSerialPesquisa->setObjectName(QStringLiteral("MaskSerialPesquisa"));
    formulario->addRow(QStringLiteral("Pesquisa:"), MaskSerialPesquisa);
    formulario->addRow(CheckListBoxSerial);
    BitBtnSerial_Novo = new QPushButton(QStringLiteral("Novo"), aba);
    BitBtnSerial_Novo->setObjectName(QStringLiteral("BitBtnSerial_Novo"));
    BitBtnSerial_Novo->setVisible(false);
    formulario->addRow(BitBtnSerial_Novo);
    // textEdited reports typing only, so setting the text from code starts no search.
    connect(MaskSerialPesquisa, &QLineEdit::textEdited, this,
            [this](const QString &t) { MaskSerialPesquisaKeyUp(t); });
    connect(MaskSerialPesquisa, &QLineEdit::returnPressed, this, [this] { CheckListBoxSerial->setFocus(); });
    connect(BitBtnSerial_Novo, &QPushButton::clicked, this, [this] { BitBtnSerial_NovoClick(); });
    // itemChanged fires for any change to an entry, its data and text included, not just its check
    // mark.
    connect(CheckListBoxSerial, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { CheckListBoxSerialClickCheck(CheckListBoxSerial->row(item)); });
}

void TAbaSeriaisCadItem::CarregaListaSeriais()
{
    ClientDataSet &l = m_editor.m_hospede.Linhas();
    const int ident = InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR"));
    const int numItem = InteiroCampo(l, QStringLiteral("NUM_ITEM"));
    const bool movimenta = shared::TipoBaixaEstoqueCFOP(TextoCampo(l, QStringLiteral("CFOP")),
                                                        m_editor.m_conexao) == QLatin1String("S");
    CheckListBoxSerial->blockSignals(true);
    CheckListBoxSerial->clear();
    for (const TSerialProduto &s : LeSeriaisProduto(m_editor.m_conexao, ident, movimenta)) {
        if (m_editor.m_composicao &&
            std::any_of(m_editor.m_composicao->cdsSeriais.begin(), m_editor.m_composicao->cdsSeriais.end(),
                        [&](const TSerialComp &c) { return c.idSerial == s.idSerial; }))
            continue;
        // The rows are matched by number and product, then split by NUM_ITEM. On item 2, a serial
        // whose only row belongs to item 3 is left out, one with a row for item 2 is listed
        // checked, and one with no row is listed unchecked.
        bool desteItem = false, deOutro = false;
        for (int row = 0; row < m_editor.CDSEST_SERIAL.recordCount(); ++row) {
            if (ValorLinha(m_editor.CDSEST_SERIAL, row, QStringLiteral("NUM_SERIAL")).toString() !=
                    s.numSerial ||
                ValorLinha(m_editor.CDSEST_SERIAL, row, QStringLiteral("ID_IDENTIFICADOR")).toInt() != ident)
                continue;
            (ValorLinha(m_editor.CDSEST_SERIAL, row, QStringLiteral("NUM_ITEM")).toInt() == numItem
                 ? desteItem
                 : deOutro) = true;
        }
        if (deOutro && !desteItem)
            continue;
        // Giving the list as parent inserts the entry at once, before its id and check state are
        // set, which is one more reason for the blocked signals.
        auto *item = new QListWidgetItem(s.numSerial, CheckListBoxSerial);
        item->setData(Qt::UserRole, s.idSerial);
        item->setCheckState(desteItem ? Qt::Checked : Qt::Unchecked);
    }
    CheckListBoxSerial->blockSignals(false);
}

void TAbaSeriaisCadItem::CheckListBoxSerialClickCheck(int linha)
{
    // A negative row means the first entry; with an empty list item() returns null and nothing
    // happens.
    auto *item = CheckListBoxSerial->item(linha < 0 ? 0 : linha);
    if (!item)
        return;
    // a price table that does not let the line's quantity change keeps the serials as they were
    if (m_editor.Tag == kModoVenda && !m_editor.m_hospede.PodeAlterarQtdLinha()) {
        // The mark has already changed when the signal arrives, so it is turned back, with signals
        // blocked to keep this method from calling itself.
        CheckListBoxSerial->blockSignals(true);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        CheckListBoxSerial->blockSignals(false);
        return;
    }
    ClientDataSet &l = m_editor.m_hospede.Linhas();
    const int numItem = InteiroCampo(l, QStringLiteral("NUM_ITEM"));
    if (item->checkState() == Qt::Checked) {
        // Outside a sale the row is not added here: BitBtnSerial_NovoClick appends it before
        // calling this method.
        if (m_editor.Tag == kModoVenda) {
            m_editor.CDSEST_SERIAL.append();
            DefineCampo(m_editor.CDSEST_SERIAL, QStringLiteral("ID_SERIAL"),
                        item->data(Qt::UserRole).toInt());
            DefineCampo(m_editor.CDSEST_SERIAL, QStringLiteral("ID_IDENTIFICADOR"),
                        InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR")));
            DefineCampo(m_editor.CDSEST_SERIAL, QStringLiteral("NUM_ITEM"), numItem);
            DefineCampo(m_editor.CDSEST_SERIAL, QStringLiteral("NUM_SERIAL"), item->text());
            m_editor.CDSEST_SERIAL.post();
        }
    } else if (m_editor.CDSEST_SERIAL.locate(QStringLiteral("NUM_SERIAL"), item->text())) {
        // Read before the deletion, since afterwards the current record is no longer this
        // serial's. An ID_SERIAL of 0 marks a serial typed in the editor.
        const bool digitado = InteiroCampo(m_editor.CDSEST_SERIAL, QStringLiteral("ID_SERIAL")) == 0;
        m_editor.CDSEST_SERIAL.deleteRecord();
        // a serial typed in this editor leaves the list with its row
        if (m_editor.Tag != kModoVenda && digitado)
            delete CheckListBoxSerial->takeItem(CheckListBoxSerial->row(item));
    }
    // Counted afresh after any removal instead of adding or subtracting one, so the quantity
    // always equals the marks. With three serials checked both the edit and QTD_ITEM get 3 before
    // the quantity check runs.
    const int marcados = SeriaisMarcados();
    if (l.state() == DataSetState::Browse)
        l.edit();
    m_editor.KvDBEditQuantidade->setText(QString::number(marcados));
    DefineCampo(l, QStringLiteral("QTD_ITEM"), QVariant::fromValue(Currency(marcados)));
    m_editor.KvDBEditQuantidadeExit(false);
}

int TAbaSeriaisCadItem::SeriaisMarcados() const
{
    int marcados = 0;
    for (int i = 0; i < CheckListBoxSerial->count(); ++i)
        marcados += CheckListBoxSerial->item(i)->checkState() == Qt::Checked ? 1 : 0;
    return marcados;
}

void TAbaSeriaisCadItem::BitBtnSerial_NovoClick()
{
    // The question is a callable set from elsewhere; without one the button does nothing.
    if (!m_editor.PerguntaNovoSerial)
        return;
    const std::optional<QString> resposta = m_editor.PerguntaNovoSerial();
    if (!resposta || resposta->isEmpty())
        return;
    const QString numero = *resposta;
    // The list is checked before the database, which also covers serials typed but not yet stored.
    if (!CheckListBoxSerial->findItems(numero, Qt::MatchExactly).isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Serial já encontra-se na lista."), MessageKind::Information);
        return;
    }
    ClientDataSet &l = m_editor.m_hospede.Linhas();
    // A return skips the lookup, so a serial the product already has is accepted without a
    // question.
    if (!shared::CFOPDevolucaoRetorno(TextoCampo(l, QStringLiteral("CFOP")))) {
        const std::optional<QString> situacao =
            TConsultasItem(m_editor.m_conexao)
                .SituacaoSerial(InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR")), numero);
        // No status means the product has no such serial and it goes straight in. A status of "V"
        // needs a Yes, with No as the default, and any other status is refused.
        if (situacao) {
            if (*situacao != QLatin1String("V")) {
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
    // The row has to exist before the call at the end, which on a purchase adds none and only
    // updates the quantity.
    m_editor.CDSEST_SERIAL.append();
    DefineCampo(m_editor.CDSEST_SERIAL, QStringLiteral("ID_SERIAL"), 0);
    DefineCampo(m_editor.CDSEST_SERIAL, QStringLiteral("NUM_SERIAL"), numero);
    DefineCampo(m_editor.CDSEST_SERIAL, QStringLiteral("ID_IDENTIFICADOR"),
                InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR")));
    DefineCampo(m_editor.CDSEST_SERIAL, QStringLiteral("NUM_ITEM"),
                InteiroCampo(l, QStringLiteral("NUM_ITEM")));
    m_editor.CDSEST_SERIAL.post();
    CheckListBoxSerial->blockSignals(true);
    auto *item = new QListWidgetItem(numero, CheckListBoxSerial);
    item->setData(Qt::UserRole, 0);
    item->setCheckState(Qt::Checked);
    CheckListBoxSerial->blockSignals(false);
    CheckListBoxSerial->setCurrentItem(item);
    // Called by hand because the signals were blocked while the entry was built; this is what
    // brings the new serial into the quantity.
    CheckListBoxSerialClickCheck(CheckListBoxSerial->row(item));
}

void TAbaSeriaisCadItem::MaskSerialPesquisaKeyUp(const QString &texto)
{
    // Every text contains the empty one, so without this return clearing the search would jump to
    // the first entry.
    if (texto.isEmpty())
        return;
    for (int i = 0; i < CheckListBoxSerial->count(); ++i)
        if (CheckListBoxSerial->item(i)->text().contains(texto, Qt::CaseInsensitive)) {
            CheckListBoxSerial->setCurrentRow(i);
            return;
        }
}

void TAbaSeriaisCadItem::ListaSeriaisDaCompra()
{
    const int numItem = InteiroCampo(m_editor.m_hospede.Linhas(), QStringLiteral("NUM_ITEM"));
    CheckListBoxSerial->blockSignals(true);
    CheckListBoxSerial->clear();
    for (int row = 0; row < m_editor.CDSEST_SERIAL.recordCount(); ++row) {
        const QString numero =
            ValorLinha(m_editor.CDSEST_SERIAL, row, QStringLiteral("NUM_SERIAL")).toString();
        // Rows of other items are passed over, and a number found in two rows of this item is
        // listed once, with the ID_SERIAL of the first.
        if (ValorLinha(m_editor.CDSEST_SERIAL, row, QStringLiteral("NUM_ITEM")).toInt() != numItem ||
            !CheckListBoxSerial->findItems(numero, Qt::MatchExactly).isEmpty())
            continue;
        auto *item = new QListWidgetItem(numero, CheckListBoxSerial);
        item->setData(Qt::UserRole,
                      ValorLinha(m_editor.CDSEST_SERIAL, row, QStringLiteral("ID_SERIAL")).toInt());
        item->setCheckState(Qt::Checked);
    }
    CheckListBoxSerial->blockSignals(false);
}

// Last means lowest in the list, not most recently checked: with A and C marked it gives C even if
// A was marked later.
QString TAbaSeriaisCadItem::UltimoMarcado() const
{
    QString ultimo;
    for (int i = 0; i < CheckListBoxSerial->count(); ++i)
        if (CheckListBoxSerial->item(i)->checkState() == Qt::Checked)
            ultimo = CheckListBoxSerial->item(i)->text();
    return ultimo;
}

} // namespace tavil::backoffice::items
