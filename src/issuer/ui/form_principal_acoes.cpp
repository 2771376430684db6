// The main window's actions on the selected row: each calls its plain function of issuer/actions and
// brings the row, the grid and the status bar up to date.
#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QTableWidget>

#include "issuer/actions/acoes_nfe.h"
#include "issuer/actions/emails_nfe.h"
#include "issuer/ui/form_comprovante_entrega.h"
#include "issuer/ui/form_eventos_nfe.h"
#include "issuer/ui/form_inutilizar_nfe.h"
#include "issuer/ui/form_monitor.h"
#include "issuer/ui/form_principal.h"
#include "issuer/ui/form_processar_informacoes.h"
#include "shared/document_archive/ui/reenvio_notelio_janela.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/supervisor_dialogs.h"
#include "shared/xml_copy/ui/form_copia_xml.h"

namespace tavil::issuer {

namespace {

// The object passed as dono is the connection's context, so the link ends when that object is
// destroyed. Each call adds a connection: activating the same action twice would run f twice for
// one trigger.
void ativa(QAction *a, QObject *dono, std::function<void()> f)
{
    a->setEnabled(true);
    a->setToolTip(QString());
    QObject::connect(a, &QAction::triggered, dono, [f = std::move(f)] { f(); });
}

// Given to EnviaWhatsAppNFe as its way of asking for a number. The text in valor on entry is what
// the box proposes; it is replaced only when the user confirms, so a cancelled box returns false
// with valor as it was. A confirmed empty text still returns true.
bool celularWhatsApp(const QString &titulo, const QString &rotulo, QString &valor)
{
    bool ok = false;
    const QString digitado =
        QInputDialog::getText(QApplication::activeWindow(), titulo, rotulo, QLineEdit::Normal, valor, &ok);
    if (ok)
        valor = digitado;
    return ok;
}

} // namespace

// The positions in arquivo are the contract with whoever builds the menu: moving an entry there
// binds it to another action here. Indexes 0 to 10 are read with at(), so the list needs at least
// 11 entries. Positions 6 and 9 share DanfeClick and differ only in visualizar.
void TFormPrincipal::ativaAcoes(const QList<QAction *> &arquivo)
{
    ativa(arquivo.at(0), this, [this] { ImageButtonProcessaClick(); });
    ativa(arquivo.at(1), this, [this] { EventosClick(2); });
    ativa(arquivo.at(2), this, [this] { EventosClick(1); });
    ativa(arquivo.at(5), this, [this] { ComprovanteEntregaClick(); });
    // the menu's events item is the cancellation road of F2, with its checks
    ativa(m_eventosCCe, this, [this] { EventosClick(2); });
    ativa(m_eventosManifestacao, this, [this] { EventosClick(3); });
    ativa(arquivo.at(3), this, [this] { ConsultaClick(); });
    ativa(arquivo.at(4), this, [this] { InutilizarClick(); });
    ativa(arquivo.at(6), this, [this] { DanfeClick(true); });
    ativa(arquivo.at(7), this, [this] { EmailClick(); });
    ativa(arquivo.at(8), this, [this] { WhatsAppClick(); });
    ativa(arquivo.at(9), this, [this] { DanfeClick(false); });
    ativa(arquivo.at(10), this, [this] { StatusServidoresClick(); });
    ativa(m_sequencia, this, [this] { SequenciaClick(); });
    ativa(m_enviarTodos, this, [this] { EmailTodosClick(); });
    ativa(m_monitor, this, [this] { MonitorClick(); });
    ativa(m_sobre, this, [this] { SobreClick(); });
    ativa(mniCopiaXml, this, [this] { CopiaXmlClick(); });
    ativa(mniReenviarNotelio, this, [this] { ReenviarNotelioClick(); });
    ativa(mniReenviarNotelioPopup, this, [this] { ReenviarNotelioClick(); });
}

// The grid's row number doubles as the index into m_lista, so both must keep the same order.
// Returns null when nothing is selected (currentRow() is -1) or when the grid row lies beyond the
// list. The pointer leads into the list itself: use it before the list is replaced or a row is
// removed, and copy the row if it has to outlive that.
const TLinhaNFe *TFormPrincipal::LinhaAtual() const
{
    const int i = DBGridNFe->currentRow();
    return i >= 0 && i < m_lista.Linhas().size() ? &m_lista.Linhas().at(i) : nullptr;
}

// Writes to the row that is current at the time of the call and does not look for the record's id,
// so the selection must still be on the row that linha was taken from.
void TFormPrincipal::atualizaLinhaAtual(const TLinhaNFe &linha)
{
    const int i = DBGridNFe->currentRow();
    if (i < 0)
        return;
    m_lista.AtualizaLinha(i, linha);
    acrescentaLinhas(i);
    DBGridNFe->selectRow(i);
    atualizaPainelStatus();
}

// m_janela owns the dialog, and assigning it destroys the one opened before; a call while another
// dialog is still executing would delete that dialog under its own loop. AoAbrirJanela sees the
// dialog before exec() blocks. The object stays alive after closing, until the next window
// replaces it.
void TFormPrincipal::abreJanela(std::unique_ptr<QDialog> janela)
{
    m_janela = std::move(janela);
    if (AoAbrirJanela)
        AoAbrirJanela(*m_janela);
    m_janela->exec();
}

void TFormPrincipal::ImageButtonProcessaClick()
{
    const TLinhaNFe *atual = LinhaAtual();
    if (!atual) {
        shared::MostraMensagem(QStringLiteral("Selecione uma Nota Fiscal"),
                               platform::MessageKind::Information);
        return;
    }
    // The work is done on a copy, which goes back to the list and grid only after the outcome
    // Emitida; with another outcome the row shown stays as it was.
    TLinhaNFe linha = *atual;
    if (ProcessaNFe(m_conexao, linha, shared::PastaXML()) == TDesfechoEmissao::Emitida)
        atualizaLinhaAtual(linha);
}

void TFormPrincipal::ConsultaClick()
{
    // an empty list asks nothing and says nothing
    const TLinhaNFe *atual = LinhaAtual();
    // A row with idRegistro 0 is treated like no row at all.
    if (!atual || atual->idRegistro == 0)
        return;
    TLinhaNFe linha = *atual;
    StatusPainel1->setText(QStringLiteral("Aguarde..."));
    // Lets the waiting text be painted before the query holds this thread. User input is left out,
    // so a click cannot start a second action in between.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QString resposta;
    const QString texto = ConsultaNFe(m_conexao, linha, &resposta);
    // An empty text means there is no result to put in the row: the waiting text is cleared by
    // refreshing the status bar, and the grid is left alone.
    if (texto.isEmpty()) {
        atualizaPainelStatus();
        // a document whose situation is final is not asked for again: its recorded one is said
        if (resposta.isEmpty() && !atual->status.trimmed().isEmpty())
            shared::MostraMensagem(QStringLiteral("Situação registrada da NF-e: ") +
                                       TextoStatusLinha(*atual) +
                                       QStringLiteral("\rUma NF-e cancelada, inutilizada ou denegada não é "
                                                      "consultada novamente."),
                                   platform::MessageKind::Information);
        return;
    }
    atualizaLinhaAtual(linha);
    // Set after atualizaLinhaAtual because that call ends by refreshing the status bar, which
    // would replace this text.
    StatusPainel1->setText(texto);
    // the authority's own answer, in a window of its own (a failed query has said why already)
    if (!resposta.isEmpty())
        shared::MostraMensagem(QStringLiteral("Resposta da SEFAZ à consulta da ") +
                                   (linha.modelo.trimmed() == QLatin1String("65") ? QStringLiteral("NFC-e")
                                                                                  : QStringLiteral("NF-e")) +
                                   QStringLiteral(" nº ") + QString::number(linha.numero) +
                                   QStringLiteral(":\r") + resposta,
                               platform::MessageKind::Information);
}

void TFormPrincipal::StatusServidoresClick()
{
    StatusPainel1->setText(QStringLiteral("Aguarde... Consultando Status dos Servidores"));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    StatusPainel1->setText(StatusServidoresNFe(m_conexao));
}

void TFormPrincipal::DanfeClick(bool visualizar)
{
    if (const TLinhaNFe *atual = LinhaAtual())
        ImprimeDanfeNFe(m_conexao, *atual, visualizar);
}

void TFormPrincipal::EmailClick()
{
    if (const TLinhaNFe *atual = LinhaAtual())
        EnviaEmailNFe(m_conexao, *atual);
}

void TFormPrincipal::EmailTodosClick()
{
    // The list is extended first and the grid afterwards, starting at its present row count: with
    // 50 rows shown, 50 is the index of the first row to add.
    m_lista.BuscaMaisLinhas(-1);
    acrescentaLinhas(DBGridNFe->rowCount());
    // With no row selected currentRow() is -1, which max() turns into 0; a selected row 7 is
    // passed as 7.
    EnviaTodosPorEmail(m_conexao, m_lista.Linhas(), std::max(DBGridNFe->currentRow(), 0));
}

void TFormPrincipal::WhatsAppClick()
{
    if (const TLinhaNFe *atual = LinhaAtual())
        EnviaWhatsAppNFe(m_conexao, *atual, celularWhatsApp);
}

// The record goes first; if ExcluiRegistroNFe returns false, the list and grid are untouched.
// Afterwards the same index is removed from both, which keeps them aligned for LinhaAtual. The
// pointer atual must not be used once RemoveLinha has run.
void TFormPrincipal::ExcluirClick()
{
    const TLinhaNFe *atual = LinhaAtual();
    if (!atual || !ExcluiRegistroNFe(m_conexao, *atual))
        return;
    const int i = DBGridNFe->currentRow();
    m_lista.RemoveLinha(i);
    DBGridNFe->removeRow(i);
    atualizaPainelStatus();
}

void TFormPrincipal::InutilizarClick()
{
    // The length of the bare number tells a person from a company: a CPF such as 123.456.789-09
    // leaves 11 digits and is turned away here, a CNPJ leaves 14 and goes on.
    const QString cnpj = shared::ApenasNumeros(shared::CnpjEmitente(&m_conexao));
    if (cnpj.size() == 11) {
        shared::MostraMensagem(
            QStringLiteral("Conforme indicação da SEFAZ, o controle de Inutilização de numeração "
                           "não será aplicado para o emitente pessoa física"),
            platform::MessageKind::Information);
        return;
    }
    // The supervisor is asked only when the parameter is "S"; a refused password ends the action
    // before the window exists.
    if (shared::LeParametro(m_conexao, QStringLiteral("NFE_SENHA_CANCELAMENTO")).trimmed() ==
            QLatin1String("S") &&
        !shared::SolicitaSenhaSupervisor(QString(), true, true))
        return;
    const TLinhaNFe *atual = LinhaAtual();
    // Without a selected row the window starts from an empty TLinhaNFe. The pending list is read
    // again after it closes, whatever was done in it.
    abreJanela(std::make_unique<TFormInutilizar>(m_conexao, atual ? *atual : TLinhaNFe{}, this));
    NFePendentesClick();
}

// modo 2 is the strict one: it needs a row with status "100" and, if so configured, the
// supervisor's password. Modes 1 and 3 skip both checks and open even without a row. A row with
// status "101", for example, gets the message in mode 2 but the window in mode 3.
void TFormPrincipal::EventosClick(int modo)
{
    const TLinhaNFe *atual = LinhaAtual();
    // only an authorised NF-e is cancelled: the message comes before the supervisor's password
    if (modo == 2 && (!atual || atual->status.trimmed() != QLatin1String("100"))) {
        shared::MostraMensagem(MensagemNaoAutorizada(atual ? *atual : TLinhaNFe{}),
                               platform::MessageKind::Information);
        return;
    }
    if (modo == 2 &&
        shared::LeParametro(m_conexao, QStringLiteral("NFE_SENHA_CANCELAMENTO")).trimmed() ==
            QLatin1String("S") &&
        !shared::SolicitaSenhaSupervisor(QString(), true, true))
        return;
    auto janela = std::make_unique<TFormEventosNfe>(m_conexao, atual ? *atual : TLinhaNFe{}, m_ambiente, modo,
                                                    false, QString(), this);
    // Kept by value for the callbacks below: MostraSomenteNFe replaces the list, after which atual
    // would point to a row that is gone.
    const int idRegistro = atual ? atual->idRegistro : 0;
    // the list is opened again on the letter's NF-e alone, whatever the selection showed
    janela->MostraSomenteNFe = [this](const QString &chave) {
        m_lista.MostraLinhas(LinhasDaChaveNFe(m_conexao, chave));
        mostraLinhas();
    };
    // Reads the record again from the database, so the window and the grid both get what was
    // stored. If it is not found, the grid is left alone and the window receives an empty row.
    janela->LeLinhaAtual = [this, idRegistro] {
        const std::optional<TLinhaNFe> l = LeLinhaNFe(m_conexao, idRegistro);
        if (l)
            atualizaLinhaAtual(*l);
        return l.value_or(TLinhaNFe{});
    };
    abreJanela(std::move(janela));
}

void TFormPrincipal::ComprovanteEntregaClick()
{
    const TLinhaNFe *atual = LinhaAtual();
    // The null test comes first, so having no selection gives the same message as a note that is
    // not authorised.
    if (!atual || atual->status.trimmed() != QLatin1String("100")) {
        shared::MostraMensagem(QStringLiteral("Apenas permitido registrar comprovante de entrega para NF-e "
                                              "autorizada."),
                               platform::MessageKind::Information);
        return;
    }
    abreJanela(
        std::make_unique<TfmEventoComprovanteEntrega>(m_conexao, atual->chave, atual->idRegistro, this));
}

void TFormPrincipal::SequenciaClick()
{
    const TLinhaNFe *atual = LinhaAtual();
    auto janela = std::make_unique<TFormProcessarInformacoes>(m_conexao, atual ? *atual : TLinhaNFe{},
                                                              shared::PastaXML(), this);
    // Runs while the dialog is open and replaces the main list with the range. The events are
    // processed at once so that the grid is painted before printing or mailing occupies this
    // thread.
    janela->MostraLinhas = [this](const QList<TLinhaNFe> &linhas) {
        m_lista.MostraLinhas(linhas);
        mostraLinhas();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    abreJanela(std::move(janela));
    // Takes the main list from the range back to the pending notes.
    NFePendentesClick();
}

void TFormPrincipal::CopiaXmlClick()
{
    auto janela = std::make_unique<shared::TfrmCopiaXml>(m_conexao, this);
    janela->sModelo = QStringLiteral("NFe");
    abreJanela(std::move(janela));
}

void TFormPrincipal::ReenviarNotelioClick()
{
    const TLinhaNFe *atual = LinhaAtual();
    if (!atual)
        return;
    // A failure of the resend is shown as a message here, so the exception does not travel out of
    // the slot into Qt's event loop.
    try {
        shared::ReenviaParaNotelio(m_conexao, QStringLiteral("55"), atual->chave, atual->idNFVenda);
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
    }
}

void TFormPrincipal::MonitorClick()
{
    auto janela = std::make_unique<TFormMonitor>(m_conexao, m_ambiente, shared::PastaXML(), this);
    janela->AoFechar = [this] { NFePendentesClick(); };
    // Each call reloads the pending list behind the open monitor and has it painted immediately;
    // AoFechar reloads it without forcing the paint.
    janela->AoCiclo = [this] {
        NFePendentesClick();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    abreJanela(std::move(janela));
}

void TFormPrincipal::SobreClick()
{
    shared::MostraMensagem(TextoSobreFiscor(m_versao), platform::MessageKind::Information);
}

} // namespace tavil::issuer
