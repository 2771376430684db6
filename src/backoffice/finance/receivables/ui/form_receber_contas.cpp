/*
 * Drives the window in which a list of receivables is gathered, adjusted and settled. The first
 * show copies the caller's settings into the list's rules and the context, loads the accounts and
 * adapts the controls to the mode. From then on the dataset inside m_lista holds the data:
 * atualizaGrade redraws the grid from it and mostraLinha shows its current record in the edit
 * fields. Field checks hang on focus changes, which the key filter also provokes, and run through
 * focoMudou and saiDe. All ways of closing share the flag m_fechar. The end of the code registers
 * the window and the browse actions that open it.
 */
#include "backoffice/finance/receivables/ui/form_receber_contas.h"

#include <QCheckBox>
#include <QProgressBar>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/receivables/cadastros_conta.h"
#include "backoffice/finance/receivables/processar_recebimento.h"
#include "backoffice/finance/receivables/recibo_recebimento.h"
#include "backoffice/finance/receivables/ui/form_duplicidade.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/report/ui/report_preview.h"
#include "shared/routines/browse/grid_html_export.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/supervisor_dialogs.h"

#include "backoffice/finance/receivables/ui/form_receber_contas_comum.h"

namespace tavil::backoffice {

using namespace contas;
using namespace recebimento_ui;
using platform::Currency;
using platform::MessageKind;
using platform::db::Query;

// Only defaults are set here. The caller may still change the public fields until the window is
// first shown, when FormShow copies them into the rules and the context; a later change to those
// copied fields does not reach the list. A null connection means the shared main one.
TFormReceberContas::TFormReceberContas(platform::db::Connection *conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao ? conexao : shared::ConexaoPrincipal)
{
    setObjectName(QStringLiteral("TFormReceberContas"));
    setWindowTitle(QStringLiteral("Recebimento de contas"));
    m_contexto.conexao = m_conexao;
    m_contexto.duplicidade = EscolhaDuplicidadeNaTela(this);
    m_lista.supervisor = [] {
        return shared::SolicitaSenhaSupervisor(QString::number(shared::CodigoFuncionarioLogado), true, true);
    };
    idFuncionario = shared::CodigoFuncionarioLogado;
    bInstalacaoInterna = shared::InstalacaoInterna();
    bReceberComJuros =
        shared::LeParametro(*m_conexao, QStringLiteral("RECEBER_COM_JUROS")).trimmed() == QLatin1String("S");
    montaTela();
    // The signal covers the whole application, so changes of focus in other windows arrive here
    // too and focoMudou has to sort them out. The screen is built first because saiDe compares
    // against the control pointers.
    connect(qApp, &QApplication::focusChanged, this, &TFormReceberContas::focoMudou);
}

TFormReceberContas::~TFormReceberContas()
{
    // Qt would drop this connection only in the QObject destructor. By then the members of this
    // class are gone, and a focus change while the child widgets are being destroyed would still
    // call focoMudou.
    disconnect(qApp, &QApplication::focusChanged, this, &TFormReceberContas::focoMudou);
}

QString TFormReceberContas::ArquivoAdiado() const
{
    // The name is built again on each call from the current folder and idFuncionario, so both must
    // have their final values before the window is shown, when the list is first read from this
    // file.
    return ArquivoListaAdiada(pastaAdiados.isEmpty() ? shared::PastaLocal : pastaAdiados, idFuncionario);
}

void TFormReceberContas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the window is shown again. Without the flag a second one
    // would clear the list being worked on and add the status entries twice.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFormReceberContas::FormShow()
{
    m_lista.regras.receberComJuros = bReceberComJuros;
    m_lista.regras.conciliacao = bConcil_AdmCartao;
    m_lista.regras.instalacaoInterna = bInstalacaoInterna;
    Currency limite;
    // A parameter that cannot be read as a value leaves the limit the rules already had, instead
    // of setting it to zero.
    if (LeValorDigitado(shared::LeParametro(*m_conexao, QStringLiteral("LIMITE_DESC_RECEB_CONTAS")), limite))
        m_lista.regras.limiteDesconto = limite;
    m_lista.regras.receberMenorCalculado =
        shared::LeParametro(*m_conexao, QStringLiteral("RECEBER_MENOR_CALCULADO")).trimmed() ==
        QLatin1String("S");
    m_lista.regras.contasSeparadas =
        shared::LeParametro(*m_conexao, QStringLiteral("RECEBER_CONTAS_SEPARADAS")).trimmed() ==
        QLatin1String("S");
    m_contexto.dataBaixa = dt_Baixa;
    m_contexto.calcularJurosAgrupada = bCalcularJurosAgrupada;
    m_contexto.umaConta = Tag == 1;
    m_contexto.contaBancaria = sConta_Bancaria;
    // The order matters: the list is emptied, then the postponed accounts are loaded, and outside
    // single-document mode the marked ones are added further down. Clearing any later would lose
    // the postponed accounts.
    m_lista.Limpa();
    CarregaListaAdiada(m_lista, ArquivoAdiado());
    {
        // The blank first entry carries 0, which saiDe stores as an empty ID_STATUS.
        dblSTATUS->addItem(QString(), 0);
        for (const contas::TOpcaoConta &s : contas::TCadastrosConta(*m_conexao).StatusRecebimento())
            dblSTATUS->addItem(s.descricao, s.id);
    }
    HabilitaDiferenca(false);
    montaFormasPagamento();
    for (QWidget *w : std::initializer_list<QWidget *>{KvDBEditDataRecebimento, KvDBEditVALORRECEBIDO,
                                                       KvDBEditVALORATUAL, dblSTATUS, dbedtDT_STATUS})
        w->setEnabled(false);
    // Single-document mode takes its account from sRecDocumento instead of the marked rows.
    // Adding, deleting and partial amounts are closed off, and the search itself waits until the
    // end of this method.
    if (Tag == 1) {
        EditDocumento->setText(sRecDocumento);
        BitBtnNovo->setEnabled(false);
        BitBtnExcluir->setEnabled(false);
        lblParcial->hide();
        edtParcial->hide();
    } else {
        // A partial amount is offered only while the listed accounts belong to one customer. Both
        // the loading result and the list itself are consulted, since either may reveal different
        // customers.
        const bool diferentes = CarregaContasMarcadas(m_lista, m_contexto, iModulo, idFuncionario);
        if (diferentes || m_lista.ExistemClientesDiferentes()) {
            lblParcial->hide();
            edtParcial->hide();
        }
    }
    // Added after montaFormasPagamento has filled both combos, so this entry comes last in each
    // and the positions still match.
    ComboBoxFormaPgto->addItem(QStringLiteral("<Cheque Pré-Datado>"));
    ComboBoxCodigoFormaPgto->addItem(QStringLiteral("999"));
    KvDBEditJURO->setEnabled(!bReceberComJuros);
    // When the validation answers true, the list is written to the postponed file and read back at
    // once, so merely opening the window can rewrite that file.
    if (ValidaContasListadas(m_lista, *m_conexao, true))
        SalvaListaAdiada(m_lista, ArquivoAdiado()), CarregaListaAdiada(m_lista, ArquivoAdiado());
    // the internal installation shows the instalments and the card fee of each account
    DBGridContas->setColumnHidden(9, !bInstalacaoInterna);
    DBGridContas->setColumnHidden(10, !bInstalacaoInterna);
    labelFieldTaxaCartao->setVisible(bInstalacaoInterna || bConcil_AdmCartao);
    editTaxaCartao->setVisible(bInstalacaoInterna || bConcil_AdmCartao);
    editTaxaCartao->setReadOnly(bConcil_AdmCartao);
    // the point of sale prints its own receipt and neither exports nor renegotiates
    // At the point of sale nothing is exported or renegotiated; F2 searches a customer's instalments.
    if (bNFCe) {
        for (QWidget *w : std::initializer_list<QWidget *>{BitBtn1, BitBtnRenegociar})
            w->hide();
        lbBuscaCliente->show();
    }
    if (bConcil_AdmCartao) {
        // the account where the acquirer paid
        if (!sConta_Bancaria.isEmpty()) {
            // findText matches the whole text by default, so sConta_Bancaria must equal the
            // account's description. A "<Pix> " or "<Cartão> " entry of the same account does not
            // match, and an unknown name keeps the default choice.
            const int i = ComboBoxFormaPgto->findText(sConta_Bancaria);
            if (i >= 0)
                ComboBoxFormaPgto->setCurrentIndex(i);
        }
        PanelDocumento->setEnabled(false);
        for (QWidget *w :
             std::initializer_list<QWidget *>{KvDBEditDESC, KvDBEditACRESC, btnHabilitarJuros, BitBtnExcluir,
                                              BitBtnNovo, KvDBEditTOTAL, BitBtnAdiar, edtParcial})
            w->setEnabled(false);
    }
    atualizaGrade();
    EditDocumento->setFocus();
    BitBtnImportarAPI->setVisible(m_conexao && !retorno::CarteirasAPI(*m_conexao).empty());
    if (m_conexao)
        CarregaDadosZoop();
    // Runs the search as if the user had left the document field. It comes last so that the rules,
    // the context and the payment combos are ready before the account enters the list.
    if (Tag == 1 && !sRecDocumento.isEmpty())
        PanelDocumentoExit();
}

// Fills two parallel combos in which the same position holds the description and its code, so each
// addItem on one needs its partner on the other. An account 7 named "Banco" with receiving enabled
// gives "Banco", "<Pix> Banco" and "<Cartão> Banco", all with code 7. The code alone therefore
// does not tell these three apart; the description does.
void TFormReceberContas::montaFormasPagamento()
{
    ComboBoxFormaPgto->clear();
    ComboBoxCodigoFormaPgto->clear();
    ComboBoxFormaPgto->addItem(QStringLiteral("<Dinheiro/Cheque>"));
    ComboBoxCodigoFormaPgto->addItem(QStringLiteral("0"));
    const QList<contas::TOpcaoConta> contasBancarias =
        contas::TCadastrosConta(*m_conexao).ContasRecebimento();
    const int padrao = shared::LeParametro(*m_conexao, QStringLiteral("CTA_PADRAO_RECEBIMENTO")).toInt();
    int escolhido = 0;
    for (const contas::TOpcaoConta &conta : contasBancarias) {
        const QString id = QString::number(conta.id);
        const QString desc = conta.descricao;
        // Taken before the entry is added, count() is the position the entry will get: with only
        // the cash entry present, the first account gets 1. Position 0 doubles as "not found", so
        // cash stays chosen when no account matches the parameter.
        if (conta.id == padrao && escolhido == 0)
            escolhido = ComboBoxFormaPgto->count();
        ComboBoxFormaPgto->addItem(desc);
        ComboBoxCodigoFormaPgto->addItem(id);
        if (conta.recebimentoHabilitado) {
            ComboBoxFormaPgto->addItem(QStringLiteral("<Pix> ") + desc);
            ComboBoxCodigoFormaPgto->addItem(id);
            ComboBoxFormaPgto->addItem(QStringLiteral("<Cartão> ") + desc);
            ComboBoxCodigoFormaPgto->addItem(id);
        }
    }
    ComboBoxFormaPgto->setCurrentIndex(escolhido);
}

// Rebuilds the whole grid from the dataset and then refreshes the fields and the OK button through
// mostraLinha. Reading the rows moves the dataset's cursor, so the current record is remembered
// first and restored afterwards; otherwise later edits would land on the last record.
void TFormReceberContas::atualizaGrade()
{
    // Stays set while rows are replaced and reselected, marking changes in the grid that do not
    // come from the user. It is cleared before mostraLinha runs.
    m_atualizando = true;
    auto &d = m_lista.contas();
    d.checkBrowseMode();
    const int atual = d.recNo();
    DBGridContas->setRowCount(d.recordCount());
    const char *const *campos = kCamposGrade;
    for (int r = 0; r < d.recordCount(); ++r) {
        // Records count from 1 and grid rows from 0: record 3 is drawn in row 2.
        d.setRecNo(r + 1);
        for (int c = 0; c < kColunasGrade; ++c) {
            auto &f = d.fieldByName(QLatin1String(campos[c]));
            const QString texto = f.dataType() == platform::ftCurrency ? dinheiro(f.asCurrency())
                                  : f.dataType() == platform::ftDate
                                      ? f.asDate().toString(QStringLiteral("dd/MM/yyyy"))
                                      : f.asString();
            auto *item = new QTableWidgetItem(texto);
            if (f.dataType() == platform::ftCurrency)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces, so nothing is
            // freed here.
            DBGridContas->setItem(r, c, item);
        }
    }
    if (atual > 0 && atual <= d.recordCount()) {
        d.setRecNo(atual);
        DBGridContas->selectRow(atual - 1);
    }
    LabelTotalItens->setText(QStringLiteral("Nº de Lançamentos: %1").arg(m_lista.TotalItens()));
    const Currency total = m_lista.TotalRecebido();
    LabelTotalRecebido->setText(total > Currency()
                                    ? QStringLiteral("Total: ") +
                                          platform::FormatFloat(QStringLiteral("###,##0.00"), total)
                                    : QString());
    m_atualizando = false;
    mostraLinha();
}

void TFormReceberContas::OrdenaListaPelaColuna(int coluna)
{
    // The column is an index into kCamposGrade, so anything outside the table is ignored before
    // the lookup.
    if (coluna < 0 || coluna >= kColunasGrade)
        return;
    auto &d = m_lista.contas();
    d.checkBrowseMode();
    const QString campo = QLatin1String(kCamposGrade[coluna]);
    // Clicking column 3 three times sorts it ascending, descending and ascending again. Clicking
    // another column starts ascending, because m_colunaOrdenada no longer matches.
    const bool descendente = m_colunaOrdenada == coluna && !m_ordemDescendente;
    // The previous order is removed completely first. Otherwise a descending index left by an
    // earlier click could remain beside the new order, or its name be defined twice.
    d.setIndexName(QString());
    d.setIndexFieldNames(QString());
    d.clearIndexDefs();
    if (descendente) {
        d.addIndexDef(campo + QStringLiteral("_DESC"), campo, true);
        d.setIndexName(campo + QStringLiteral("_DESC"));
    } else {
        d.setIndexFieldNames(campo);
    }
    m_colunaOrdenada = coluna;
    m_ordemDescendente = descendente;
    d.first();
    atualizaGrade();
}

void TFormReceberContas::mostraLinha()
{
    auto &d = m_lista.contas();
    // With no record to read, every field is blanked, so the values of a deleted account do not
    // stay on screen.
    const bool tem = !d.isEmpty();
    auto texto = [&](const char *c) {
        return tem ? dinheiro(d.fieldByName(QLatin1String(c)).asCurrency()) : QString();
    };
    KvDBEditVALORATUAL->setText(texto("VLR_ATUAL"));
    KvDBEditJURO->setText(texto("VLR_JURO"));
    KvDBEditDESC->setText(texto("VLR_DESC"));
    KvDBEditACRESC->setText(texto("VLR_ACRESC"));
    KvDBEditVALORRECEBIDO->setText(texto("VLR_RECEB"));
    editTaxaCartao->setText(texto("VLR_TAXA_CARTAO"));
    KvDBEditDataRecebimento->setText(
        tem ? d.fieldByName(QStringLiteral("DT_BAIXA")).asDate().toString(QStringLiteral("dd/MM/yyyy"))
            : QString());
    AtualizaBotaoOK();
}

bool TFormReceberContas::AtualizaBotaoOK()
{
    const bool ok = m_lista.BotaoOKHabilitado();
    BitBtnOK->setEnabled(ok);
    return ok;
}

void TFormReceberContas::HabilitaDiferenca(bool ativo)
{
    PanelDiferenca->setEnabled(ativo);
    const QString cor = ativo ? QStringLiteral("color: black") : QStringLiteral("color: silver");
    LabelContaDiferenca->setStyleSheet(cor);
    LabelHistoricoDiferenca->setStyleSheet(cor);
    DBTextDescConta->setVisible(ativo);
}

// With accounts listed, leaving asks first; once answered (or with none) the window closes.
bool TFormReceberContas::podeFechar()
{
    // Once leaving is agreed, m_fechar stays true and the question is not repeated. This matters
    // for the window's close button: closeEvent asks, then QDialog::closeEvent calls reject(),
    // which comes through here a second time. The same flag stops the field checks in focoMudou.
    if (!m_fechar && m_lista.TotalItens() > 0 &&
        !pergunta(QStringLiteral("As alterações serão perdidas.\r\rFechar?"),
                  QStringLiteral("Confirmar fechamento")))
        return false;
    m_fechar = true;
    return true;
}

void TFormReceberContas::closeEvent(QCloseEvent *event)
{
    if (!podeFechar()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool TFormReceberContas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (objeto == EditDocumento && tecla == Qt::Key_F2 && bNFCe) {
            EditDocumentoKeyDown(tecla);
            return true;
        }
        // Esc in the document field has its own question. On yes, the list is emptied and m_fechar
        // set, and the base reject is called directly, so podeFechar does not ask again. On no,
        // the document stays cleared and the focus moves on.
        if (objeto == EditDocumento && tecla == Qt::Key_Escape) {
            EditDocumento->clear();
            if (pergunta(QStringLiteral("Cancelar os recebimentos ?"))) {
                m_lista.Limpa();
                m_fechar = true;
                QDialog::reject();
            } else
                focusNextChild();
            return true;
        }
        // The partial amount takes only digits, a comma and Backspace; other printable characters,
        // the point included, are swallowed. Keys without printable text, such as Tab, go on to
        // the checks below.
        if (objeto == edtParcial && tecla != Qt::Key_Return && tecla != Qt::Key_Enter) {
            const QString t = static_cast<QKeyEvent *>(evento)->text();
            if (!t.isEmpty() && !t[0].isDigit() && t != QLatin1String(",") && tecla != Qt::Key_Backspace &&
                t[0].isPrint())
                return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Moving the focus is what sets off the checks of the field being left, by way of
            // focusChanged and saiDe.
            focusNextChild();
            return true;
        }
        // In these three fields the arrow keys keep their normal handling instead of moving
        // between controls.
        if (objeto != edtParcial && objeto != mskEdtTroco && objeto != KvDBEditTOTAL) {
            if (tecla == Qt::Key_Down) {
                focusNextChild();
                return true;
            }
            if (tecla == Qt::Key_Up) {
                focusPreviousChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFormReceberContas::reject()
{
    if (podeFechar())
        QDialog::reject();
}

void TFormReceberContas::focoMudou(QWidget *antes, QWidget *agora)
{
    // trata decides whether this change of focus concerns the window and is asked even when
    // closing. After leaving has been agreed no check runs, so none can hold up the closing with a
    // message.
    if (!m_saida.trata(this, antes, agora) || m_fechar)
        return;
    m_saida.executa([&] { saiDe(antes, agora); });
}

// Finds the field being left and runs its check. Heading for BitBtnDesistir skips the checks of
// the document, the partial amount and the account values, so invalid input does not keep the user
// from giving up; the total's check still runs but is told about it.
void TFormReceberContas::saiDe(QWidget *antes, QWidget *agora)
{
    const bool paraCancelar = agora == BitBtnDesistir;
    if (antes == EditDocumento && !dentro(agora, PanelDocumento) && !paraCancelar && agora != BitBtnArquivo)
        PanelDocumentoExit();
    else if (antes == KvDBEditTOTAL)
        KvDBEditTOTALExit(paraCancelar);
    else if (antes == edtParcial && !paraCancelar)
        edtParcialExit();
    else if (antes == mskEdtTroco)
        mskEdtTrocoExit();
    else if (antes == editTaxaCartao)
        editTaxaCartaoExit();
    else if (dentro(antes, PanelValores) && antes != btnHabilitarJuros) {
        // Each value is applied as its field is left, while PanelValoresExit waits until the focus
        // leaves the panel: discount to surcharge only applies the discount, discount to the grid
        // does both. The cast relies on btnHabilitarJuros being excluded above, so any other
        // control in the panel that takes focus and is not a QLineEdit would need the same
        // exclusion.
        if (!paraCancelar)
            aplicaValor(static_cast<QLineEdit *>(antes));
        if (!dentro(agora, PanelValores) && !paraCancelar && agora != BitBtnExcluir)
            PanelValoresExit();
    }
    // Separate from the chain above, because leaving either control stores both status and date in
    // the current record.
    if ((antes == dblSTATUS || antes == dbedtDT_STATUS) && !m_lista.contas().isEmpty()) {
        auto &d = m_lista.contas();
        d.edit();
        const int status = dblSTATUS->currentData().toInt();
        d.fieldByName(QStringLiteral("ID_STATUS")).setValue(status > 0 ? QVariant(status) : QVariant());
        // a blank or invalid date clears the field
        const QDate data = QDate::fromString(dbedtDT_STATUS->text(), QStringLiteral("dd/MM/yyyy"));
        d.fieldByName(QStringLiteral("DT_STATUS")).setValue(data.isValid() ? QVariant(data) : QVariant());
        d.post();
        if (!data.isValid())
            dbedtDT_STATUS->clear();
    }
    // Going from a chosen status to a blank date first stores an empty date in the block above,
    // then puts the server's date in the field. It reaches the record when the date field is left;
    // being selected, it is replaced by whatever is typed.
    if (agora == dbedtDT_STATUS && dblSTATUS->currentData().toInt() > 0 &&
        !QDate::fromString(dbedtDT_STATUS->text(), QStringLiteral("dd/MM/yyyy")).isValid()) {
        dbedtDT_STATUS->setText(
            shared::DataHoraServidor(m_conexao, u'D').date().toString(QStringLiteral("dd/MM/yyyy")));
        dbedtDT_STATUS->selectAll();
    }
    if (agora == mskEdtTroco && mskEdtTroco->text().startsWith(QLatin1String("Bruto: ")))
        mskEdtTroco->setText(mskEdtTroco->text().mid(10));
}

bool ContasIntegracaoRecebimento(platform::db::Connection &conexao)
{
    // toInt gives 0 for a blank or non-numeric parameter, so these count as not configured. Only
    // the first missing account is reported; the second shows up on the next attempt.
    if (shared::LeParametro(conexao, QStringLiteral("CTA_JUROS_REC")).toInt() == 0) {
        shared::MostraMensagem(QStringLiteral("É necessário configurar uma conta para recebimento de juros."),
                               MessageKind::Warning);
        return false;
    }
    if (shared::LeParametro(conexao, QStringLiteral("CTA_DESC_CONC")).toInt() == 0) {
        shared::MostraMensagem(QStringLiteral("É necessário configurar uma conta para descontos concedidos."),
                               MessageKind::Warning);
        return false;
    }
    return true;
}

void InstalaFormularioReceberContas()
{
    // the sheet receipt of a receiving opens in the report preview
    contas::InstalaVisualizacaoRecibo([](platform::report::Report &relatorio) {
        // The preview works on the caller's report by reference, and running it modally keeps that
        // report alive until the preview is closed.
        platform::report::ReportPreview janela(relatorio, QApplication::activeWindow());
        janela.exec();
    });
    shared::RegistraFormulario(QStringLiteral("TFormReceberContas"), [](QWidget *dono) -> QWidget * {
        // The null connection makes the constructor use the shared main one.
        return new TFormReceberContas(nullptr, dono);
    });
    shared::RegistraFormulario(QStringLiteral("TFormDuplicidade"),
                               [](QWidget *dono) -> QWidget * { return new TFormDuplicidade(dono); });
    // The receivables browse: "Receber Contas" (the marked rows) and "Receber esta conta" (the row's
    // document; a receivable the posting created is received next, once).
    RegistraManipuladorBrowse(QStringLiteral("ImageButtonReceberContasClick"), [](TFormBrowse &janela) {
        if (!ContasIntegracaoRecebimento(*shared::ConexaoPrincipal))
            return;
        TFormReceberContas f(shared::ConexaoPrincipal, &janela);
        f.exec();
        // The browse is refreshed however the window was closed, since its result is not examined.
        janela.menuContexto->AtualizaListaMantendoPosicao();
    });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemReceberEstaContaClick"), [](TFormBrowse &janela) {
        if (!ContasIntegracaoRecebimento(*shared::ConexaoPrincipal) || janela.cdsModulo.isEmpty())
            return;
        QString documento = janela.cdsModulo.fieldByName(QStringLiteral("DOCUMENTO")).asString();
        if (!contas::TCadastrosConta(*shared::ConexaoPrincipal).DocumentoAReceber(documento)) {
            shared::MostraMensagem(QStringLiteral("Conta já recebida."), MessageKind::Warning);
            return;
        }
        // At most two windows open: one for the selected document and one for the receivable
        // created by receiving it. If the first sets id_ctarec_novo to 812, the second opens on
        // record 812's document; anything that one creates is not followed. An empty documento
        // ends the loop early.
        for (int vez = 0; vez < 2 && !documento.isEmpty(); ++vez) {
            TFormReceberContas f(shared::ConexaoPrincipal, &janela);
            f.Tag = 1;
            f.sRecDocumento = documento;
            f.exec();
            // The refresh has to come before the locate below, which searches the browse's own
            // rows for the new receivable. If it is not among them, documento stays empty and no
            // second window opens.
            janela.menuContexto->AtualizaListaMantendoPosicao();
            documento.clear();
            if (f.id_ctarec_novo > 0 &&
                janela.cdsModulo.locate(QStringLiteral("ID_CTAREC"), f.id_ctarec_novo))
                documento = janela.cdsModulo.fieldByName(QStringLiteral("DOCUMENTO")).asString();
        }
    });
}

} // namespace tavil::backoffice
