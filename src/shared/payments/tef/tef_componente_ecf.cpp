// The component's pending answers and its fiscal-printer ("ECF") contract: the host answers the events.
#include <cmath>

#include "platform/core/format.h"
#include "platform/core/valor_recebido.h"
#include "shared/payments/tef/tef_componente.h"

namespace tavil::shared::tef {

namespace {

QString Valor00(Currency v)
{
    return platform::FormatFloat(QStringLiteral("0.00"), v);
}

} // namespace

// Hands one operation and the current gestor's answer to the host. A result of 0 or less raises,
// so a normal return means the operation was done. Starting from -1 lets the error text tell a
// handler that failed, with 0, from one that did not deal with the operation.
int TFscTEFD::ComandarECF(TFscTEFDOperacaoECF operacao)
{
    const QString nome = QLatin1String(NomeOperacaoECF(operacao));
    GravaLog(m_atual->Name() + QStringLiteral(" ComandarECF: Oper: ") + nome);
    int retorno = -1;
    if (OnComandaECF)
        OnComandaECF(operacao, m_atual->Resp(), retorno);
    if (retorno <= 0) {
        const QString erro =
            retorno == 0
                ? QStringLiteral("Erro ao executar Operação: [") + nome + QLatin1Char(']')
                : QStringLiteral("Operação [") + nome + QStringLiteral("] não tratada em \"OnComandaECF\"");
        // Logged before raising, because some callers swallow the error, such as the
        // opeCancelaCupom attempts further down.
        GravaLog(erro);
        throw EFscTEFDECF(erro);
    }
    return retorno;
}

// With its own handler the subtotal is followed by opeImprimePagamentos, which has to succeed as
// well. Without the handler a single opeSubTotalizaCupom is sent.
int TFscTEFD::ECFSubtotaliza(Currency descAcres)
{
    GravaLog(m_atual->Name() + QStringLiteral(" ECFSubtotaliza: DescAcres: ") + Valor00(descAcres));
    if (!OnComandaECFSubtotaliza)
        return ComandarECF(opeSubTotalizaCupom);
    int retorno = -1;
    OnComandaECFSubtotaliza(descAcres, retorno);
    if (retorno < 1)
        throw EFscTEFDECF(retorno == 0 ? QStringLiteral("Erro ao executar \"OnComandaECFSubtotaliza\"")
                                       : QStringLiteral("\"OnComandaECFSubtotaliza\" não tratada"));
    ComandarECF(opeImprimePagamentos);
    return retorno;
}

int TFscTEFD::ECFPagamento(const QString &indice, Currency valor)
{
    GravaLog(m_atual->Name() + QStringLiteral(" ECFPagamento: Indice: ") + indice +
             QStringLiteral(" Valor: ") + Valor00(valor));
    // Without a handler this stays at -1 and the call raises as not handled. ECFAbreVinculado and
    // ECFImprimeVia work the same way.
    int retorno = -1;
    if (OnComandaECFPagamento)
        OnComandaECFPagamento(indice, valor, retorno);
    if (retorno < 1)
        throw EFscTEFDECF(retorno == 0 ? QStringLiteral("Erro ao executar \"OnComandaECFPagamento\"")
                                       : QStringLiteral("\"OnComandaECFPagamento\" não tratada"));
    return retorno;
}

int TFscTEFD::ECFAbreVinculado(const QString &coo, const QString &indice, Currency valor)
{
    GravaLog(m_atual->Name() + QStringLiteral(" ECFAbreVinculado: COO: ") + coo +
             QStringLiteral(" Indice: ") + indice + QStringLiteral(" Valor: ") + Valor00(valor));
    int retorno = -1;
    if (OnComandaECFAbreVinculado)
        OnComandaECFAbreVinculado(coo, indice, valor, retorno);
    if (retorno < 1)
        throw EFscTEFDECF(retorno == 0 ? QStringLiteral("Erro ao executar \"OnComandaECFAbreVinculado\"")
                                       : QStringLiteral("\"OnComandaECFAbreVinculado\" não tratado"));
    return retorno;
}

int TFscTEFD::ECFImprimeVia(TFscTEFDTipoRelatorio tipoRelatorio, int via,
                            const QStringList &imagemComprovante)
{
    GravaLog(m_atual->Name() + QStringLiteral(" ECFImprimeVia: ") +
             QLatin1String(NomeTipoRelatorio(tipoRelatorio)) + QStringLiteral(" Via: ") +
             QString::number(via));
    int retorno = -1;
    if (OnComandaECFImprimeVia)
        OnComandaECFImprimeVia(tipoRelatorio, via, imagemComprovante, retorno);
    if (retorno <= 0)
        throw EFscTEFDECF(retorno == 0 ? QStringLiteral("Erro ao executar \"OnComandaECFImprimeVia\"")
                                       : QStringLiteral("\"OnComandaECFImprimeVia\" não tratado"));
    return retorno;
}

// Asks until a non-empty text arrives, so callers can count on one. An exception, including that
// of the missing handler, is logged and put to the operator: yes asks again, and another answer
// raises EFscTEFDECF with the message of the first error.
QString TFscTEFD::InfoECFAsString(TFscTEFDInfoECF operacao)
{
    GravaLog(QStringLiteral("InfoECF: ") + QLatin1String(NomeInfoECF(operacao)));
    QString retorno;
    while (retorno.isEmpty()) {
        try {
            if (!OnInfoECF)
                throw EFscTEFDErro(QStringLiteral("Evento \"OnInfoECF\" não programado"));
            OnInfoECF(operacao, retorno);
        } catch (const std::exception &e) {
            const auto *tef = dynamic_cast<const EFscTEFErro *>(&e);
            const QString mensagem = tef ? tef->mensagem() : QString::fromUtf8(e.what());
            GravaLog(m_atual->Name() + QStringLiteral("   Erro: ") + mensagem);
            if (DoExibeMsg(opmYesNo, QStringLiteral("Impressora não responde.\r\nDeseja continuar ?")) !=
                mrYes)
                throw EFscTEFDECF(mensagem);
            // The handler may have written something before it raised; without this the loop would
            // end and return that text as the answer.
            retorno.clear();
        }
    }
    GravaLog(QStringLiteral("    Ret: ") + retorno);
    return retorno;
}

bool TFscTEFD::LeNumeroECF(const QString &texto, Currency &valor)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const int ultimo = t.lastIndexOf(QLatin1Char('.'));
    if (ultimo >= 0) {
        QString antes = t.left(ultimo);
        antes.remove(QLatin1Char('.'));
        t = antes + t.mid(ultimo);
    }
    try {
        valor = platform::ValorRecebido(t, QStringLiteral("ECF"));
    } catch (const platform::EValorForaDoIntervalo &) {
        return false;
    }
    // An empty text counts as no number even when the conversion let it through, so the caller's
    // default applies.
    return !t.isEmpty();
}

// An answer that is no number is replaced by defaultValue. With the standard default that ends in
// the error below, while FinalizarCupom passes 0 for ineTotalAPagar and goes on with zero.
Currency TFscTEFD::InfoECFAsValor(TFscTEFDInfoECF operacao, int defaultValue)
{
    Currency valor;
    if (!LeNumeroECF(InfoECFAsString(operacao), valor))
        valor = defaultValue;
    valor = ArredondaTEF(valor);
    if (valor == Currency(kValorPadraoInfo))
        throw EFscTEFDErro(QStringLiteral("Erro na conversão do Valor Retornado de: OnInfoECF( ") +
                           QLatin1String(NomeInfoECF(operacao)) + QLatin1Char(')'));
    return valor;
}

// Only the first letter counts and its case does not matter, so livre gives L. Other letters raise
// EFscTEFDECF, which FinalizarCupom turns into a question whether to try again.
QChar TFscTEFD::EstadoECF()
{
    const QString r = InfoECFAsString(ineEstadoECF);
    const QChar c = r.isEmpty() ? QChar() : r.at(0).toUpper();
    if (!QStringLiteral("CGLNOPRV").contains(c) || c.isNull())
        throw EFscTEFDECF(
            QStringLiteral("Retorno de \"OnInfoEcf( ineEstadoECF, Retorno )\" deve ser:\r\n\"L\" = "
                           "Livre\r\n\"V\" = Venda de Itens\r\n"
                           "\"P\" - Pagamento (ou SubTotal efetuado)\r\n\"C\" ou \"R\" - CDC ou Cupom "
                           "Vinculado\r\n\"G\" ou \"R\" - "
                           "Relatório Gerencial\r\n\"N\" - Recebimento Não Fiscal\r\n\"O\" - Outro"));
    return c;
}

// Makes one group for each pair of index and order. Answers of 10.00 and 20.00 under index 02,
// order 1, and one of 5.00 under index 03, order 2, give two groups with the totals 30.00 and
// 5.00.
void TFscTEFD::AgruparRespostasPendentes(TFscTEFDArrayGrupoRespostasPendentes &grupo)
{
    grupo.clear();
    for (int i = 0; i < m_pendentes.Count(); ++i) {
        const TFscTEFDResp *r = m_pendentes.Resposta(i);
        auto it = std::find_if(grupo.begin(), grupo.end(), [r](const TFscTEFDGrupoRespostaPendente &g) {
            return g.IndiceFPG_ECF == r->IndiceFPG_ECF() && g.OrdemPagamento == r->OrdemPagamento();
        });
        if (it == grupo.end()) {
            grupo.push_back({r->IndiceFPG_ECF(), r->OrdemPagamento(), 0});
            // push_back may move the storage and end the life of the old iterator, so a new one is
            // taken at the element just added.
            it = grupo.end() - 1;
        }
        it->Total += r->ValorTotal;
    }
    // Sorts by order and swaps only on strictly smaller, so groups of equal order stay as first
    // met. The bound is written i + 1 < size because size - 1 would wrap around on an empty list.
    for (size_t i = 0; i + 1 < grupo.size(); ++i)
        for (size_t j = 0; j + 1 < grupo.size() - i; ++j)
            if (grupo[j + 1].OrdemPagamento < grupo[j].OrdemPagamento)
                std::swap(grupo[j], grupo[j + 1]);
}

// The enabled gestores cancel, each for itself, and the list is emptied on both paths, so its
// answers cannot be printed or confirmed afterwards. An error from a gestor still reaches the
// caller.
void TFscTEFD::CancelarTransacoesPendentes()
{
    GravaLog(QStringLiteral("CancelarTransacoesPendentes"));
    try {
        for (const auto &g : m_gestores)
            if (g->Habilitado)
                g->CancelarTransacoesPendentesClass();
    } catch (...) {
        m_pendentes.Clear();
        throw;
    }
    m_pendentes.Clear();
}

// Each answer is handled under its own gestor and in its own try, so one failure does not stop the
// rest. The CNFEnviado mark prevents a second CNF when the method runs twice over the same list,
// first with false and then with true. The gestor of the last answer is left as the current one.
void TFscTEFD::ConfirmarTransacoesPendentes(bool apagarRespostasPendentes)
{
    GravaLog(QStringLiteral("ConfirmarTransacoesPendentes"));
    for (int i = 0; i < m_pendentes.Count(); ++i) {
        TFscTEFDResp *r = m_pendentes.Resposta(i);
        try {
            SetGPAtual(r->TipoGP);
            if (!r->CNFEnviado()) {
                CNF(r->Rede, r->NSU, r->Finalizacao, r->DocumentoVinculado);
                // Marked after CNF returns, so an answer whose CNF raised still counts as not
                // confirmed.
                r->SetCNFEnviado(true);
            }
            // The files go after the confirmation. If CNF raises, control jumps to the catch and
            // they stay on disk.
            if (apagarRespostasPendentes) {
                ApagarArquivoConferido(r->ArqRespPendente);
                ApagarArquivoConferido(r->ArqBackup());
            }
        } catch (const std::exception &) {
        }
    }
    try {
        if (m_pendentes.Count() > 0 && OnDepoisConfirmarTransacoes)
            OnDepoisConfirmarTransacoes(m_pendentes);
    } catch (...) {
        // The same clearing as at the end, so that an error in the host's handler does not leave
        // the answers in the list.
        if (apagarRespostasPendentes)
            m_pendentes.Clear();
        throw;
    }
    if (apagarRespostasPendentes)
        m_pendentes.Clear();
}

// Removes the files and empties the list without sending anything to the gestores.
// ImprimirTransacoesPendentes uses it when the confirmations went out before the printing.
void TFscTEFD::ApagarRespostasPendentes()
{
    GravaLog(QStringLiteral("ApagarRespostasPendentes"));
    for (int i = 0; i < m_pendentes.Count(); ++i) {
        TFscTEFDResp *r = m_pendentes.Resposta(i);
        try {
            SetGPAtual(r->TipoGP);
            ApagarArquivoConferido(r->ArqRespPendente);
            ApagarArquivoConferido(r->ArqBackup());
        } catch (const std::exception &) {
        }
    }
    m_pendentes.Clear();
}

// Closes what is open in the printer; with `finalizar` a sale or payment in progress is finished.
void TFscTEFD::LiberaECF(bool finalizar)
{
    const QChar estado = EstadoECF();
    if (estado == QLatin1Char('C'))
        ComandarECF(opeFechaVinculado);
    else if (estado == QLatin1Char('G') || estado == QLatin1Char('R'))
        ComandarECF(opeFechaGerencial);
    else if (finalizar && QStringLiteral("NPV").contains(estado))
        FinalizarCupom(false);
    // The state is read again instead of being assumed from the commands sent. With finalizar
    // false, a sale or payment in progress is left alone and ends here in the error.
    if (EstadoECF() != QLatin1Char('L'))
        throw EFscTEFDECF(QStringLiteral("ECF não está LIVRE"));
}

bool TFscTEFD::ImprimirTentativa(bool gerencial, const TFscTEFDArrayGrupoRespostasPendentes &grupos,
                                 QString &msgAutenticacao)
{
    // These know only what this attempt opened. A receipt left open by a failed attempt is found
    // from the printer's state, by the LiberaECF call below.
    bool aberto = false, gerencialAberto = false;
    // the answers in printing order: by group, or the whole list in managerial mode
    std::vector<std::pair<TFscTEFDResp *, const TFscTEFDGrupoRespostaPendente *>> ordem;
    // A managerial attempt takes the whole list from the first answer, so receipts that came out
    // before the failure are printed again, this time in one report.
    if (gerencial) {
        LiberaECF(false);
        for (int i = 0; i < m_pendentes.Count(); ++i)
            ordem.emplace_back(m_pendentes.Resposta(i), nullptr);
    } else
        for (const auto &g : grupos)
            for (int i = 0; i < m_pendentes.Count(); ++i)
                if (m_pendentes.Resposta(i)->OrdemPagamento() == g.OrdemPagamento &&
                    m_pendentes.Resposta(i)->IndiceFPG_ECF() == g.IndiceFPG_ECF)
                    ordem.emplace_back(m_pendentes.Resposta(i), &g);

    // each group's receipts go in a receipt of their own, closed once the group is printed
    const auto fechaAberto = [&] {
        // At most one of the two flags is set, because the linked receipt is closed before a
        // report is opened.
        if (gerencialAberto)
            ComandarECF(opeFechaGerencial);
        else if (aberto)
            ComandarECF(opeFechaVinculado);
        gerencialAberto = aberto = false;
    };
    bool modoGerencial = gerencial;
    for (size_t n = 0; n < ordem.size(); ++n) {
        TFscTEFDResp *r = ordem[n].first;
        const TFscTEFDGrupoRespostaPendente *g = ordem[n].second;
        // Comparing pointers is enough, as each g is the address of an element of grupos, which
        // does not change here. In a managerial attempt all of them are null, so nothing is closed
        // between answers.
        if (n > 0 && g != ordem[n - 1].second)
            fechaAberto();
        // This note belongs to the answer before this one, or to an earlier attempt. The note of
        // the last answer is left for ImprimirTransacoesPendentes to show.
        if (!msgAutenticacao.isEmpty()) {
            DoExibeMsg(opmOK, msgAutenticacao);
            msgAutenticacao.clear();
        }
        // Selected before NumVias is read, so the number of copies comes from the gestor that the
        // answer belongs to.
        SetGPAtual(r->TipoGP);
        const qint64 inicio = Relogio();
        int vias = m_atual->NumVias();
        if (r->ImagemComprovante2aVia.isEmpty())
            vias = 1;
        // Without a first image nothing is printed, even if there is a second one. With NumVias at
        // 3 and both images present, copies 2 and 3 both use the second image.
        if (r->ImagemComprovante1aVia.isEmpty())
            vias = 0;
        bool mostrou = false;
        // With no receipt to print, the two texts share one dialog that the operator confirms,
        // with a blank line after the operator's text.
        if (vias == 0) {
            const QString textos =
                r->TextoEspecialOperador +
                (r->TextoEspecialOperador.isEmpty() ? QString() : QStringLiteral("\r\n\r\n")) +
                r->TextoEspecialCliente;
            if (!textos.isEmpty())
                DoExibeMsg(opmOK, textos);
        } else {
            if (!r->TextoEspecialOperador.isEmpty()) {
                DoExibeMsg(opmExibirMsgOperador, r->TextoEspecialOperador);
                mostrou = true;
            }
            if (!r->TextoEspecialCliente.isEmpty()) {
                DoExibeMsg(opmExibirMsgCliente, r->TextoEspecialCliente);
                mostrou = true;
            }
            // Order 999 comes from FinalizarCupom. Once on, the mode stays on for the rest of the
            // attempt; the groups are sorted by order, so the ones that follow are above 998 too.
            if (!modoGerencial && g && g->OrdemPagamento > 998)
                modoGerencial = true;
            if (modoGerencial) {
                if (!gerencialAberto) {
                    if (aberto && !gerencial) {
                        ComandarECF(opeFechaVinculado);
                        aberto = false;
                    }
                    ComandarECF(opeAbreGerencial);
                    gerencialAberto = true;
                }
            } else if (!aberto) {
                // Opened with the total of the group and not the value of one answer, since the
                // receipts of the whole group go into it. g is null only in a managerial attempt,
                // which does not reach this branch.
                ECFAbreVinculado(r->DocumentoVinculado, g->IndiceFPG_ECF, g->Total);
                aberto = true;
            }
            for (int via = 1; via <= vias; ++via) {
                ECFImprimeVia(modoGerencial ? trGerencial : trVinculado, via,
                              via == 1 ? r->ImagemComprovante1aVia : r->ImagemComprovante2aVia);
                // After the very last copy there is nothing to separate, so no prompt is shown.
                // Two answers with two copies each give three prompts.
                const bool ultimaDeTodas = n + 1 == ordem.size() && via == vias;
                if (!ultimaDeTodas) {
                    ComandarECF(opePulaLinhas);
                    DoExibeMsg(opmDestaqueVia, QStringLiteral("Destaque a %1ª Via").arg(via));
                }
            }
        }
        if (mostrou) {
            // The time counts from before the printing, so when the printing took longer than the
            // minimum there is no further wait.
            AguardarTempoMinimoDeExibicao(inicio);
            DoExibeMsg(opmRemoverMsgOperador, QString());
            DoExibeMsg(opmRemoverMsgCliente, QString());
        }
        if (ExibirMsgAutenticacao && !r->Autenticacao.isEmpty())
            msgAutenticacao = QStringLiteral("Favor anotar no verso do Cheque:\r\n") + r->Autenticacao;
    }
    fechaAberto();
    return true;
}

// Frees the printer, prints with as many retries as the operator accepts, and settles the
// transactions by the result: confirmed when printed, otherwise the receipt and the transactions
// are cancelled. If they were confirmed beforehand, only the files and the list are removed.
void TFscTEFD::ImprimirTransacoesPendentes()
{
    if (m_pendentes.Count() == 0)
        return;
    GravaLog(QStringLiteral("ImprimirTransacoesPendentes"));
    LiberaECF(true);
    // Called with false because the printing below still reads the answers from the list.
    if (ConfirmarAntesDosComprovantes)
        ConfirmarTransacoesPendentes(false);
    TFscTEFDArrayGrupoRespostasPendentes grupos;
    // Must come after LiberaECF, which may run FinalizarCupom. That assigns the payment orders,
    // and they are part of the group key.
    AgruparRespostasPendentes(grupos);
    BloquearMouseTeclado(true);
    bool impresso = false, gerencial = false;
    QString msgAutenticacao;
    for (;;) {
        try {
            impresso = ImprimirTentativa(gerencial, grupos, msgAutenticacao);
        } catch (const EFscTEFDECF &) {
            // A printer error becomes a question to the operator. Other errors take down the
            // messages and the block and go on to the caller.
            impresso = false;
        } catch (...) {
            DoExibeMsg(opmRemoverMsgOperador, QString());
            DoExibeMsg(opmRemoverMsgCliente, QString());
            BloquearMouseTeclado(false);
            throw;
        }
        if (impresso ||
            DoExibeMsg(opmYesNo, QStringLiteral("Erro na impressão.\r\nDeseja tentar novamente ?")) != mrYes)
            break;
        // Not set back inside the loop, so each further attempt is managerial as well.
        gerencial = true;
    }
    if (ConfirmarAntesDosComprovantes)
        ApagarRespostasPendentes();
    else if (impresso)
        ConfirmarTransacoesPendentes(true);
    else {
        try {
            // The printer may fail on this command too; the error is dropped so that the
            // transactions are cancelled all the same.
            ComandarECF(opeCancelaCupom);
        } catch (const std::exception &) {
        }
        CancelarTransacoesPendentes();
    }
    BloquearMouseTeclado(false);
    if (!msgAutenticacao.isEmpty())
        DoExibeMsg(opmOK, msgAutenticacao);
    m_pendentes.Clear();
}

// Reads the printer's state, sends the command that fits it and repeats until the printer is free
// or nothing is left to pay. EFscTEFDECF offers a new attempt from the start. When the operator
// declines, or another error occurs, the pending transactions are cancelled, which empties the
// list for the caller too.
void TFscTEFD::FinalizarCupom(bool desbloquearMouseTecladoNoTermino)
{
    GravaLog(QStringLiteral("FinalizarCupom") + (desbloquearMouseTecladoNoTermino
                                                     ? QStringLiteral(", DesbloquearMouseTecladoNoTermino")
                                                     : QString()));
    bool sucesso = false;
    try {
        for (;;) {
            try {
                BloquearMouseTeclado(true);
                QChar real = EstadoECF();
                // When an attempt starts in state N, the loop does not follow the state but plays
                // the steps V, P, N in turn: subtotal, payments with closing, closing. It still
                // stops as soon as the printer reports L.
                const bool simula = real == QLatin1Char('N');
                const QChar ciclo[] = {QLatin1Char('V'), QLatin1Char('P'), QLatin1Char('N')};
                int passo = 0;
                bool terminou = false;
                while (real != QLatin1Char('L') && !terminou) {
                    if (real == QLatin1Char('O'))
                        throw EFscTEFDECF(QStringLiteral("Erro ao obter Estado do ECF"));
                    const QChar estado = simula ? ciclo[passo++ % 3] : real;
                    try {
                        if (estado == QLatin1Char('V'))
                            ECFSubtotaliza(m_pendentes.TotalDesconto());
                        else if (estado == QLatin1Char('P') || estado == QLatin1Char('N')) {
                            // Registers the groups that have no order yet. With groups of 30.00
                            // under index 02 and 5.00 under index 03, both at order 0, the first
                            // gets order 1 and the second order 2. The groups are copies, so
                            // changing the orders of the answers does not disturb the loop.
                            if (estado == QLatin1Char('P') && !m_autoEfetuarPagamento) {
                                TFscTEFDArrayGrupoRespostasPendentes grupos;
                                AgruparRespostasPendentes(grupos);
                                int ordem = 0;
                                for (const auto &g : grupos) {
                                    if (g.OrdemPagamento != 0) {
                                        ordem = g.OrdemPagamento;
                                        continue;
                                    }
                                    ++ordem;
                                    // A payment is sent while the printer still reports a balance
                                    // above zero; the answers get their order even when it is
                                    // skipped.
                                    if (InfoECFAsValor(ineSubTotal) > Currency() && g.Total > Currency())
                                        ECFPagamento(g.IndiceFPG_ECF, g.Total);
                                    // The order is stored after ECFPagamento has returned. If a
                                    // later step fails and the operator tries again, the answers
                                    // already have an order and are not paid a second time.
                                    for (int i = 0; i < m_pendentes.Count(); ++i) {
                                        TFscTEFDResp *r = m_pendentes.Resposta(i);
                                        if (r->IndiceFPG_ECF() != g.IndiceFPG_ECF || r->OrdemPagamento() != 0)
                                            continue;
                                        if (r->Header == QLatin1String("CHQ") && CHQEmGerencial) {
                                            r->SetOrdemPagamento(999);
                                            --ordem;
                                        } else
                                            r->SetOrdemPagamento(ordem);
                                    }
                                }
                            }
                            // opeFechaCupom is sent only when the subtotal is not above zero, at
                            // first or after opeImprimePagamentos. A subtotal of 50.00 with 0.00
                            // left to pay ends the loop without that command, and this counts as
                            // success.
                            if (InfoECFAsValor(ineSubTotal) > Currency()) {
                                if (InfoECFAsValor(ineTotalAPagar, 0) <= Currency())
                                    terminou = true;
                                else {
                                    ComandarECF(opeImprimePagamentos);
                                    if (InfoECFAsValor(ineSubTotal) > Currency())
                                        terminou = true;
                                }
                            }
                            if (!terminou)
                                ComandarECF(opeFechaCupom);
                        } else
                            throw EFscTEFDErro(QStringLiteral("ECF deve estar em Venda ou Pagamento"));
                    } catch (const EFscTEFErro &) {
                        // Outside the simulated cycle an error ends the attempt. Inside it, a
                        // refusal of the V or P step just moves on to the next step, and one of
                        // the N step counts.
                        if (!simula || estado == QLatin1Char('N'))
                            throw;
                    }
                    // Read anew after each step, so that the next command fits what the printer
                    // did and not what was asked of it.
                    real = EstadoECF();
                }
                if (desbloquearMouseTecladoNoTermino)
                    BloquearMouseTeclado(false);
                sucesso = true;
                break;
            } catch (const EFscTEFDECF &) {
                if (desbloquearMouseTecladoNoTermino)
                    BloquearMouseTeclado(false);
                if (DoExibeMsg(opmYesNo, QStringLiteral("Erro na impressão.\r\nDeseja tentar novamente ?")) !=
                    mrYes) {
                    try {
                        // A failure here is dropped: sucesso is still false, so the pending
                        // transactions are cancelled after the loop either way.
                        ComandarECF(opeCancelaCupom);
                    } catch (const std::exception &) {
                    }
                    break;
                }
            }
        }
    } catch (...) {
        // Errors other than EFscTEFDECF offer no retry: the transactions are cancelled and the
        // error goes on to the caller.
        if (desbloquearMouseTecladoNoTermino)
            BloquearMouseTeclado(false);
        CancelarTransacoesPendentes();
        throw;
    }
    if (!sucesso)
        CancelarTransacoesPendentes();
}

} // namespace tavil::shared::tef
