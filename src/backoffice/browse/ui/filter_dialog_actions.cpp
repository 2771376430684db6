// The filter dialog's actions: building a condition, Filtrar, Exceção, the OR list, altering and
// deleting kept filters, the keys, the checks while typing and the closing.
#include "backoffice/browse/ui/filter_dialog.h"

#include <stdexcept>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "backoffice/browse/browse_dialog_rules.h"
#include "backoffice/browse/ui/browse_form.h"
#include "platform/core/currency.h"
#include "platform/dataset/field.h"
#include "platform/ui/kv_num_edit.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using platform::dataset::Field;

namespace {

// The caption without its mnemonic mark, for quoting the button in a message: "&Excluir" gives
// "Excluir". text() returns a copy, so the button itself keeps its shortcut.
QString semE(const QPushButton *b)
{
    return b->text().remove(QLatin1Char('&'));
}

// Thrown and caught inside CarregaFiltroAlterar only. It keeps the message as a QString, so the
// handler can tell it from other exceptions and show its text without going through what().
struct ErroAlterar : std::runtime_error
{
    explicit ErroAlterar(const QString &m) : std::runtime_error(m.toStdString()), texto(m) {}
    QString texto;
};

} // namespace

// Reads the controls and leaves the kept filters alone; Filtrar, Exceção and the OR list all build
// their conditions here. The column's data type picks which pair of boxes is read, so a type that
// TipoCampoDoDataSet does not map gives nullopt, as does having no field chosen.
std::optional<CondicaoFiltro> TFormFiltros::MontaFiltro(bool excecao)
{
    const Field *f = CampoSelecionado();
    if (!f)
        return std::nullopt;
    const auto tipo = TipoCampoDoDataSet(f->dataType());
    if (!tipo)
        return std::nullopt;
    CondicaoFiltro c;
    c.campo = f->fieldName().toUpper();
    c.rotulo = semMarcas(f->displayLabel());
    c.tipo = *tipo;
    c.excecao = excecao;
    switch (*tipo) {
    case TipoCampoFiltro::Decimal:
        c.decimais = DecimaisDoCampo(*tipo, f->displayFormat());
        // Decimal limits are kept as Currency rather than double; carregaValores has to read them
        // back as that same type.
        c.valor1 = QVariant::fromValue(platform::Currency::fromDouble(KvNumEditInicial->NumericValue()));
        c.valor2 = QVariant::fromValue(platform::Currency::fromDouble(KvNumEditFinal->NumericValue()));
        break;
    case TipoCampoFiltro::Inteiro:
        c.decimais = 0;
        // The cast drops any fraction toward zero, so 12.9 becomes 12 and -12.9 becomes -12.
        c.valor1 = QVariant::fromValue(qint64(KvNumEditInicial->NumericValue()));
        c.valor2 = QVariant::fromValue(qint64(KvNumEditFinal->NumericValue()));
        break;
    case TipoCampoFiltro::Hora:
        // Text that HoraDigitada refuses becomes an empty string here, which parses to an invalid
        // QTime. The test below then returns nullopt without a message; the warning for a bad time
        // comes from ValidaHora.
        c.valor1 = QTime::fromString(HoraDigitada(MaskEditHoraIni->text()).value_or(QString()),
                                     QStringLiteral("HH:mm:ss"));
        c.valor2 = QTime::fromString(HoraDigitada(MaskEditHoraFin->text()).value_or(QString()),
                                     QStringLiteral("HH:mm:ss"));
        if (!c.valor1.toTime().isValid() || !c.valor2.toTime().isValid())
            return std::nullopt;
        break;
    case TipoCampoFiltro::Data: {
        c.valor1 = DateTimePickerInicial->date();
        c.valor2 = DateTimePickerFinal->date();
        // Lowering the end date does not pass through DateTimePickerInicialChange, so the range is
        // checked again here before it becomes a condition.
        const QString erro = ErroCondicao(c);
        if (!erro.isEmpty()) {
            shared::MostraMensagem(erro, platform::MessageKind::Error);
            return std::nullopt;
        }
        // The birthday question is asked only for columns with NASC in their name, and not for an
        // exception. It comes after the range check, so a refused range raises no question. An
        // entry for the OR list asks it too, since btnIncluirOrClick builds through here.
        if (!excecao && NomeContem(f->fieldName(), "NASC"))
            c.aniversario =
                shared::CaixaMensagem(QStringLiteral("Filtrar por dia/mês do nascimento ?"),
                                      QStringLiteral("Confirmação"),
                                      platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
        break;
    }
    case TipoCampoFiltro::Memo:
    case TipoCampoFiltro::Texto: {
        c.modo = modoTexto();
        QString v = TextoDigitado(c.campo, ComboBoxTexto->currentText());
        // An exception drops every apostrophe from the text: D'AVILA is kept as DAVILA. An
        // ordinary condition keeps them.
        if (excecao)
            v.remove(QLatin1Char('\''));
        // A whole-field match keeps leading and trailing spaces, because there they are part of
        // the value. In the other modes " ANA " becomes "ANA".
        c.texto = c.modo == ModoTexto::CampoInteiro ? v : v.trimmed();
        break;
    }
    }
    return c;
}

// Adds the typed text at the end of the combo's own items, which done() later stores. Empty text
// is skipped, and so is an exact repeat; the comparison is case-sensitive, so "Ana" and "ANA" are
// two entries.
void TFormFiltros::adicionaHistorico()
{
    const QString t = ComboBoxTexto->currentText();
    if (!t.isEmpty() && ComboBoxTexto->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        ComboBoxTexto->addItem(t);
}

// Puts a finished condition into the kept filters and refilters the window. ListWhereBrowse and
// ListFiltros are parallel: index i in one describes index i in the other, so both are written in
// the same branch.
void TFormFiltros::aplicaCondicao(const CondicaoFiltro &condicao, const QString &descricao, bool substituir)
{
    TFiltroBrowse &filtro = Browse.Filtro;
    const QString d = FinalizaDescricao(descricao, condicao.campo);
    // Replacing needs both the request and a valid edited index; otherwise the condition is
    // appended. With three filters and iFiltro_Editando at 1, the second is overwritten and three
    // remain; with -1 there are four afterwards.
    if (substituir && iFiltro_Editando >= 0 && iFiltro_Editando < filtro.ListFiltros.size()) {
        filtro.ListWhereBrowse[iFiltro_Editando] = condicao;
        filtro.ListFiltros[iFiltro_Editando] = d;
    } else {
        filtro.ListWhereBrowse << condicao;
        filtro.ListFiltros << d;
    }
    filtro.sUltimoFiltro = condicao;
    // The lists must already hold the new condition here, since sFiltrosAtivos() is called to give
    // Filtra its text.
    Browse.Filtra(filtro.sFiltrosAtivos());
    adicionaHistorico();
}

void TFormFiltros::BitBtnFiltrarClick()
{
    if (!CampoSelecionado())
        return;
    // An OR needs two sides. This returns before anything is changed, so the dialog stays open
    // with the entries intact.
    if (cbInformarOr->isChecked() && m_ou.size() < 2) {
        shared::MostraMensagem(QStringLiteral("Para utilizar a opção \"Ou\" deve ter pelo menos 2 filtros."),
                               platform::MessageKind::Warning);
        return;
    }
    {
        shared::Ampulheta ampulheta;
        // Enter in a value box clicks the button from code, which does not move the focus, so the
        // formatting done on leaving the text box is run here before the text is read.
        ComboBoxTextoExit();
        HabilitaBotoes(false);
        TFiltroBrowse &filtro = Browse.Filtro;
        // the searches of the search dialog are dropped
        filtro.sWhereBrowseProcura = {};
        filtro.sPesquisasAtivas.clear();
        filtro.LabelPesquisas.clear();
        Browse.faixa->AjustarLabelPesquisas(QString(), false);

        std::optional<CondicaoFiltro> c;
        QString descricao;
        if (cbInformarOr->isChecked()) {
            // The OR condition is a wrapper: the real conditions sit in ou, and only campo is
            // filled besides, with the first entry's column.
            c = CondicaoFiltro{};
            c->ou = m_ou;
            c->campo = m_ou.first().campo;
            QStringList partes;
            // Rows and m_ou entries run in the same order. The result has the form "(d1) ou (d2)",
            // which CarregaFiltroAlterar takes apart again, so the brackets and the separator must
            // match in both places.
            for (int i = 0; i < ListBoxFiltrosOr->count(); ++i)
                partes << QLatin1Char('(') + ListBoxFiltrosOr->item(i)->text() + QLatin1Char(')');
            descricao = partes.join(QStringLiteral(" ou "));
        } else {
            c = MontaFiltro(false);
            if (c)
                descricao = DescricaoCondicao(*c);
        }
        // "Sim" replaces the filters in force only when a new one is made: the list and its
        // descriptions never part
        if (c && RadioButtonTodos->isChecked()) {
            // The edited index pointed into the list being emptied, so it is reset along with it;
            // aplicaCondicao then appends the new condition as the only one.
            filtro.ListFiltros.clear();
            filtro.ListWhereBrowse.clear();
            filtro.sWhereBrowseTmp = {};
            filtro.sBrowseTempDescricao.clear();
            iFiltro_Editando = -1;
            if (filtro.iFiltroInicial != -1)
                filtro.GravaFiltroInicial(Browse.sModulo, 99);
        }
        // With RadioButtonAtuais checked the condition replaces the filter loaded for alteration,
        // or is added to the others when none was loaded.
        if (c)
            aplicaCondicao(*c, descricao, RadioButtonAtuais->isChecked());
        MemoFiltros->setPlainText(filtro.sFiltrosAtivos());
        BitBtnFiltrar->setEnabled(true);
        HabilitaBotoes(true);
    }
    accept();
}

void TFormFiltros::BitBtnExcecaoClick()
{
    if (!CampoSelecionado())
        return;
    {
        shared::Ampulheta ampulheta;
        ComboBoxTextoExit();
        TFiltroBrowse &filtro = Browse.Filtro;
        filtro.sWhereBrowseProcura = {};
        filtro.sPesquisasAtivas.clear();
        filtro.LabelPesquisas.clear();
        Browse.faixa->AjustarLabelPesquisas(QString(), false);
        const std::optional<CondicaoFiltro> c = MontaFiltro(true);
        if (c)
            aplicaCondicao(*c, DescricaoCondicao(*c), false);
    }
    accept();
}

// The condition and its description are added together, so that row i of the list box belongs to
// m_ou[i]; ExcluiEntradaOr relies on that. When MontaFiltro gives nothing, neither grows.
void TFormFiltros::btnIncluirOrClick()
{
    ComboBoxTextoExit();
    const std::optional<CondicaoFiltro> c = MontaFiltro(false);
    if (!c)
        return;
    m_ou << *c;
    ListBoxFiltrosOr->addItem(FinalizaDescricao(DescricaoCondicao(*c), c->campo));
}

void TFormFiltros::ExcluiEntradaOr()
{
    const int i = ListBoxFiltrosOr->currentRow();
    if (i < 0 || i >= m_ou.size())
        return;
    // takeItem() hands the item over to the caller, so it has to be deleted here. The condition at
    // the same index goes with it to keep both lists aligned.
    delete ListBoxFiltrosOr->takeItem(i);
    m_ou.removeAt(i);
}

// Switching the OR on makes room for its panel and disables the exception button. Switching it off
// discards the entries collected so far and lets AplicaRegraExcecao decide about that button
// again.
void TFormFiltros::cbInformarOrClick()
{
    if (cbInformarOr->isChecked()) {
        PanelOr->show();
        // The panel takes 50 from the list's minimum height, stopping at zero: 143 becomes 93, and
        // 30 becomes 0.
        ListBoxFiltros->setMinimumHeight(qMax(0, ListBoxFiltros->minimumHeight() - 50));
        BitBtnExcecao->setEnabled(false);
        return;
    }
    PanelOr->hide();
    if (Browse.Filtro.bNovasOpcoesFiltro)
        ListBoxFiltros->setMinimumHeight(143);
    ListBoxFiltrosOr->clear();
    m_ou.clear();
    AplicaRegraExcecao();
}

// Deletes the selected filter, or the first when no row is selected, after a confirmation. An
// empty list or a refusal runs ComboBoxNomeCampoExit and leaves the dialog open; a deletion closes
// it.
void TFormFiltros::BitBtnExcluirFiltroClick()
{
    if (Browse.Filtro.ListFiltros.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Não há filtro para ser excluído."),
                               platform::MessageKind::Information);
        ComboBoxNomeCampoExit();
        return;
    }
    if (ListBoxFiltros->currentRow() < 0)
        ListBoxFiltros->setCurrentRow(0);
    const int i = ListBoxFiltros->currentRow();
    const QString texto = i < ListBoxFiltros->count() ? ListBoxFiltros->item(i)->text() : QString();
    if (shared::CaixaMensagem(QStringLiteral("Excluir o filtro selecionado?\r\n\r\nFiltro: ") + texto,
                              QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes) {
        ComboBoxNomeCampoExit();
        return;
    }
    {
        shared::Ampulheta ampulheta;
        HabilitaBotoes(false);
        // The row number is passed as the filter's index, so the list box must show the filters in
        // their kept order.
        Browse.faixa->Filtro_Excluir(i, true);
    }
    accept();
}

// Only loads the filter into the controls. The kept one stays in force until Filtrar replaces it,
// so closing the dialog before that leaves it unchanged.
void TFormFiltros::BitBtnAlterarFiltroClick()
{
    if (Browse.Filtro.ListFiltros.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Não há filtro para ser alterado."),
                               platform::MessageKind::Information);
        return;
    }
    if (ListBoxFiltros->currentRow() < 0)
        ListBoxFiltros->setCurrentRow(0);
    const int i = ListBoxFiltros->currentRow();
    // Exceptions are turned away before the confirmation; the user is told to delete the filter
    // and make it again.
    if (Browse.Filtro.Filtro_TipoExceto(i)) {
        shared::MostraMensagem(QStringLiteral("Filtros do tipo ") + semE(BitBtnExcecao) +
                                   QStringLiteral(" não podem ser alterados.") + QStringLiteral("\r\n") +
                                   QStringLiteral("Use a opção ") + semE(BitBtnExcluirFiltro) +
                                   QStringLiteral(" e faça o filtro novamente."),
                               platform::MessageKind::Information);
        return;
    }
    const QString texto = i < ListBoxFiltros->count() ? ListBoxFiltros->item(i)->text() : QString();
    if (shared::CaixaMensagem(QStringLiteral("Alterar o filtro selecionado?\r\n\r\nFiltro: ") + texto,
                              QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes)
        CarregaFiltroAlterar(i);
}

// The way back from MontaFiltro: puts a condition's values into the boxes for its type. A type
// added to one switch needs its case in the other.
void TFormFiltros::carregaValores(const CondicaoFiltro &c)
{
    switch (c.tipo) {
    case TipoCampoFiltro::Decimal:
    case TipoCampoFiltro::Inteiro:
        KvNumEditInicial->setNumericValue(c.valor1.toDouble());
        KvNumEditFinal->setNumericValue(c.valor2.toDouble());
        if (c.valor1.userType() == qMetaTypeId<platform::Currency>())
            KvNumEditInicial->setNumericValue(c.valor1.value<platform::Currency>().toDouble());
        if (c.valor2.userType() == qMetaTypeId<platform::Currency>())
            KvNumEditFinal->setNumericValue(c.valor2.value<platform::Currency>().toDouble());
        break;
    case TipoCampoFiltro::Data: {
        // Holds back the start picker's signals, so its change handling does not compare the new
        // start with an end date left from before.
        const QSignalBlocker bloqueio(DateTimePickerInicial);
        DateTimePickerInicial->setDate(c.valor1.toDate());
        DateTimePickerFinal->setDate(c.valor2.toDate());
        break;
    }
    case TipoCampoFiltro::Hora:
        MaskEditHoraIni->setText(c.valor1.toTime().toString(QStringLiteral("HH:mm:ss")));
        MaskEditHoraFin->setText(c.valor2.toTime().toString(QStringLiteral("HH:mm:ss")));
        break;
    case TipoCampoFiltro::Memo:
    case TipoCampoFiltro::Texto: {
        defineModoTexto(c.modo);
        QString t = c.texto;
        // For this column the kept letters are shown as signs: "D" appears as "+" and "C" as "-";
        // other text is shown as it is.
        if (c.campo.compare(QLatin1String("TIPOSD"), Qt::CaseInsensitive) == 0)
            t = t == QLatin1String("D")   ? QStringLiteral("+")
                : t == QLatin1String("C") ? QStringLiteral("-")
                                          : t;
        ComboBoxTexto->setEditText(t);
        break;
    }
    }
}

bool TFormFiltros::CarregaFiltroAlterar(int indice)
{
    TFiltroBrowse &filtro = Browse.Filtro;
    try {
        if (indice < 0 || indice >= filtro.ListWhereBrowse.size())
            throw ErroAlterar(QStringLiteral("Filtro não encontrado."));
        // A reference into the kept list, not a copy, so nothing in this function may add or
        // remove filters while it is in use.
        const CondicaoFiltro &c = filtro.ListWhereBrowse[indice];
        // An OR filter is looked up by its first entry's column, which may no longer be among the
        // offered fields.
        const QString nome = c.ou.isEmpty() ? c.campo : c.ou.first().campo;
        const Field *campo = nullptr;
        for (Field *f : camposOferecidos())
            if (f->fieldName().compare(nome, Qt::CaseInsensitive) == 0)
                campo = f;
        if (!campo)
            throw ErroAlterar(QStringLiteral("Coluna ") + nome + QStringLiteral(" não encontrada na lista."));
        const int item = ComboBoxNomeCampo->findText(semMarcas(campo->displayLabel()));
        if (item < 0)
            throw ErroAlterar(QStringLiteral("Campo") + QStringLiteral(" ") + nome +
                              QStringLiteral(" não encontrado."));
        // The field is chosen and left before any value is loaded, because CampoSelecionado and
        // the value panel depend on it.
        ComboBoxNomeCampo->setCurrentIndex(item);
        ComboBoxNomeCampoExit();
        HabilitaBotoes(false);
        if (!c.ou.isEmpty()) {
            cbInformarOr->setChecked(true);
            // setChecked() does not emit clicked(), so the handler is called directly to bring the
            // panel into line with the box.
            cbInformarOrClick();
            // the entries' descriptions as they were shown: "(d1) ou (d2)"
            const QString d = filtro.Filtro_Descricao_Visivel(indice);
            // Cuts the outer brackets and splits on the inner ones: "(A) ou (B)" becomes "A) ou
            // (B", then "A" and "B".
            QStringList descricoes = d.mid(1, d.size() - 2).split(QStringLiteral(") ou ("));
            // A description that itself contains the separator gives too many parts. The texts are
            // then rebuilt from the conditions, so there is one row per entry.
            if (descricoes.size() != c.ou.size()) {
                descricoes.clear();
                for (const CondicaoFiltro &e : c.ou)
                    descricoes << FinalizaDescricao(DescricaoCondicao(e), e.campo);
            }
            m_ou = c.ou;
            ListBoxFiltrosOr->addItems(descricoes);
            carregaValores(c.ou.last());
        } else {
            if (cbInformarOr->isChecked()) {
                cbInformarOr->setChecked(false);
                cbInformarOrClick();
            }
            carregaValores(c);
        }
        const QSignalBlocker bloqueio(ListBoxFiltros);
        ListBoxFiltros->setCurrentRow(indice);
        // Set only once everything has loaded, so a failed load does not redirect the next Filtrar
        // to this filter.
        iFiltro_Editando = indice;
        RadioButtonAtuais->setChecked(true);
        HabilitaBotoes(true);
        return true;
    } catch (const std::exception &e) {
        const auto *alterar = dynamic_cast<const ErroAlterar *>(&e);
        shared::MostraMensagem(QStringLiteral("O filtro não pode ser alterado.\r\nUse a opção ") +
                                   semE(BitBtnExcluirFiltro) + QStringLiteral(" e faça o filtro novamente.") +
                                   QStringLiteral("\r\n\r\n") +
                                   (alterar ? alterar->texto : QString::fromUtf8(e.what())),
                               platform::MessageKind::Information);
        // The exception may have come after the buttons were disabled, so they are enabled again
        // on this path too.
        HabilitaBotoes(true);
        return false;
    }
}

void TFormFiltros::BitBtnLimparFiltrosClick()
{
    HabilitaBotoes(false);
    Browse.LimpaFiltros();
    accept();
}

// Formats the text as a document number, only for columns with CPF or CNPJ in their name and while
// the text panel is visible. Text that DocumentoFormatado does not accept stays as typed.
void TFormFiltros::ComboBoxTextoExit()
{
    const Field *f = CampoSelecionado();
    if (!f || !PanelString->isVisible())
        return;
    if (!NomeContem(f->fieldName(), "CPF") && !NomeContem(f->fieldName(), "CNPJ"))
        return;
    if (const auto doc = DocumentoFormatado(ComboBoxTexto->currentText()))
        ComboBoxTexto->setEditText(*doc);
}

// The end date moves only when the start passes it; a start on or before the end leaves it alone.
void TFormFiltros::DateTimePickerInicialChange()
{
    const QDate inicial = DateTimePickerInicial->date();
    if (inicial > DateTimePickerFinal->date())
        DateTimePickerFinal->setDate(DataFinalAjustada(inicial));
}

bool TFormFiltros::ValidaHora(QLineEdit *caixa)
{
    const auto hora = HoraDigitada(caixa->text());
    if (hora) {
        caixa->setText(*hora);
        return true;
    }
    shared::MostraMensagem(QStringLiteral("Hora inválida."), platform::MessageKind::Warning);
    caixa->setFocus();
    return false;
}

void TFormFiltros::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F6) {
        if (BitBtnLimparFiltros->isEnabled())
            BitBtnLimparFiltros->click();
        return;
    }
    // reject() ends in done(), so leaving with Escape still stores the history and the matching
    // mode.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // QDialog would answer Enter by pressing its default button, so the key is stopped before it
    // gets there.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return; // Enter belongs to the boxes (below)
    QDialog::keyPressEvent(event);
}

// Focus events are acted on and then passed along; returning true is kept for keys that were fully
// handled, so the control does not see them as well.
bool TFormFiltros::eventFilter(QObject *objeto, QEvent *event)
{
    const QEvent::Type tipo = event->type();
    if (tipo == QEvent::FocusIn) {
        if (objeto == ComboBoxNomeCampo)
            ComboBoxNomeCampoEnter();
        else if (objeto == KvNumEditInicial || objeto == KvNumEditFinal || objeto == DateTimePickerInicial ||
                 objeto == DateTimePickerFinal || objeto == MaskEditHoraIni || objeto == MaskEditHoraFin) {
            BitBtnFiltrar->setEnabled(true);
            AplicaRegraExcecao();
        }
    }
    if (tipo == QEvent::FocusOut) {
        // Opening the drop-down list also takes the focus away from the combo, and that is not
        // leaving the field, hence the check on its view.
        if (objeto == ComboBoxNomeCampo && !ComboBoxNomeCampo->view()->isVisible()) {
            // The flag holds for this one call only, so that ComboBoxNomeCampoExit can tell a
            // Shift+Tab from a move forward.
            m_saiParaTras = static_cast<QFocusEvent *>(event)->reason() == Qt::BacktabFocusReason;
            ComboBoxNomeCampoExit();
            m_saiParaTras = false;
        } else if (objeto == ComboBoxTexto->lineEdit())
            ComboBoxTextoExit();
        else if ((objeto == MaskEditHoraIni && PanelHora->isVisible()) || objeto == MaskEditHoraFin)
            ValidaHora(static_cast<QLineEdit *>(objeto));
    }
    if (tipo != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, event);
    auto *k = static_cast<QKeyEvent *>(event);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Tab and Enter both leave the field through ComboBoxNomeCampoExit, and the key is swallowed
    // so that Qt does not move the focus a second time. With the drop-down open the keys are left
    // to it.
    if (objeto == ComboBoxNomeCampo && (enter || k->key() == Qt::Key_Tab) &&
        !ComboBoxNomeCampo->view()->isVisible()) {
        ComboBoxNomeCampoExit();
        return true;
    }
    if (objeto == ListBoxFiltrosOr && k->key() == Qt::Key_Delete) {
        ExcluiEntradaOr();
        return true;
    }
    if (enter) {
        // Enter in the last box of a panel filters at once; in the first box of a pair it moves on
        // to the next control.
        if (objeto == ComboBoxTexto->lineEdit() || objeto == ComboBoxTexto || objeto == DateTimePickerFinal ||
            objeto == KvNumEditFinal) {
            BitBtnFiltrar->click();
            return true;
        }
        if (objeto == DateTimePickerInicial || objeto == KvNumEditInicial || objeto == MaskEditHoraIni) {
            focusNextChild();
            return true;
        }
        if (objeto == MaskEditHoraFin) {
            // Enter does not take the focus out of the box, so the time is checked here first; an
            // invalid one keeps the dialog open.
            if (ValidaHora(MaskEditHoraFin))
                BitBtnFiltrar->click();
            return true;
        }
    }
    if (objeto == ComboBoxTexto->lineEdit()) {
        const Field *f = CampoSelecionado();
        const platform::FieldType t = f ? f->dataType() : platform::ftUnknown;
        if (k->text() == QLatin1String(".") && t == platform::ftFloat) {
            ComboBoxTexto->lineEdit()->insert(QStringLiteral(","));
            return true;
        }
        // The double quote is refused for text columns but let through for memo ones, which share
        // this box.
        if (k->text() == QLatin1String("\"") && TipoCampoDoDataSet(t) == TipoCampoFiltro::Texto) {
            shared::MostraMensagem(QStringLiteral("Não é permitido digitar aspas"),
                                   platform::MessageKind::Warning);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, event);
}

// accept() and reject() both arrive here, so one place covers every button and key that closes the
// dialog. m_fechado lets the storing happen once even if done() is called again.
void TFormFiltros::done(int resultado)
{
    if (!m_fechado) {
        m_fechado = true;
        platform::db::Connection &conexao = *Browse.Filtro.Conexao();
        const int funcionario = Browse.Filtro.IdFuncionario();
        QStringList itens;
        for (int i = 0; i < ComboBoxTexto->count(); ++i)
            itens << ComboBoxTexto->itemText(i);
        GravaHistoricoPesquisa(conexao, shared::NumeroModulo(Browse.sModulo), funcionario, itens);
        // The mode and the radio choice are stored as they stand at closing, including values that
        // CarregaFiltroAlterar set while loading a filter.
        GravaPreferenciasFiltro(conexao, funcionario, modoTexto(), RadioButtonTodos->isChecked());
    }
    QDialog::done(resultado);
}

} // namespace tavil::backoffice
