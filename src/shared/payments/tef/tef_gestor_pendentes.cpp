// The gestor's payment answers, backups and start-up recovery.
#include <QFile>

#include "platform/core/format.h"
#include "shared/payments/tef/tef_componente.h"
#include "shared/payments/tef/tef_gestor.h"

namespace tavil::shared::tef {

bool TFscTEFDClass::ProcessarRespostaPagamento(const QString &indiceFPG_ECF, Currency valor)
{
    LerRespostaRequisicao();
    GravaLog(m_nome + QStringLiteral(" ProcessarRespostaPagamento: ") + m_resp->Header +
             QStringLiteral(" - ") + QString::number(m_resp->ID) + QStringLiteral(" Indice: ") +
             indiceFPG_ECF + QStringLiteral(" Valor:") +
             platform::FormatFloat(QStringLiteral("0.00"), valor));
    TFscTEFDRespostasPendentes &pendentes = m_dono->RespostasPendentes();
    const bool atingiuSaldo = valor >= pendentes.SaldoRestante();
    const bool aprovada = m_resp->TransacaoAprovada();
    if (aprovada) {
        m_resp->SetIndiceFPG_ECF(indiceFPG_ECF);
        QString backup;
        CopiarResposta(backup);
        m_resp->ArqRespPendente = m_arqResp;
        m_resp->ViaClienteReduzida = m_dono->ImprimirViaClienteReduzida;
        auto copia = CriarResposta(m_tipo);
        copia->Assign(*m_resp);
        TFscTEFDResp *pendente = copia.get();
        pendentes.Add(std::move(copia));
        bool registrado = true;
        if (m_dono->AutoEfetuarPagamento()) {
            registrado = false;
            for (;;) {
                const bool bloqueou = !m_dono->TecladoBloqueado();
                if (bloqueou)
                    m_dono->BloquearMouseTeclado(true);
                try {
                    m_dono->ECFPagamento(indiceFPG_ECF, valor);
                    pendentes.SaldoAPagar = ArredondaTEF(pendentes.SaldoAPagar - valor);
                    pendente->SetOrdemPagamento(m_resp->Header == QLatin1String("CHQ") &&
                                                        m_dono->CHQEmGerencial
                                                    ? 999
                                                    : pendentes.Count() + 1);
                    registrado = true;
                } catch (const EFscTEFDECF &) {
                    if (bloqueou)
                        m_dono->BloquearMouseTeclado(false);
                    if (m_dono->DoExibeMsg(
                            opmYesNo, QStringLiteral("Erro na impressão.\r\nDeseja tentar novamente ?")) ==
                        mrYes)
                        continue;
                    try {
                        m_dono->ComandarECF(opeCancelaCupom);
                    } catch (const EFscTEFErro &) {
                    }
                    break;
                }
                if (bloqueou)
                    m_dono->BloquearMouseTeclado(false);
                break;
            }
            if (!registrado)
                m_dono->CancelarTransacoesPendentes();
        }
        if (registrado) {
            FinalizarResposta(false);
            if (m_dono->AutoFinalizarCupom() && pendentes.SaldoRestante() <= 0) {
                m_dono->FinalizarCupom();
                m_dono->ImprimirTransacoesPendentes();
            }
        }
    } else {
        try {
            ProcessarResposta();
        } catch (...) {
            FinalizarResposta(true);
            throw;
        }
        FinalizarResposta(true);
        if (atingiuSaldo && pendentes.Count() > 0 &&
            m_dono->DoExibeMsg(
                opmYesNo,
                QStringLiteral("Gostaria de continuar a transação com outra(s) forma(s) de pagamento ?")) !=
                mrYes) {
            try {
                m_dono->ComandarECF(opeCancelaCupom);
            } catch (const EFscTEFErro &) {
            }
            m_dono->CancelarTransacoesPendentes();
        }
    }
    return aprovada;
}

void TFscTEFDClass::ConfirmarTransacoesAnteriores()
{
    GravaLog(QStringLiteral("ConfirmarTransacoesAnteriores"));
    TFscTEFDRespostasPendentes &p = m_dono->RespostasPendentes();
    for (int i = 0; i < p.Count(); ++i) {
        TFscTEFDResp *r = p.Resposta(i);
        if (r->CNFEnviado() || r->TipoGP != m_dono->GPAtual() || !EhTransacaoPagamento(r->Header))
            continue;
        CNF(r->Rede, r->NSU, r->Finalizacao, r->DocumentoVinculado);
        r->SetCNFEnviado(true);
        if (!r->ArqBackup().isEmpty() && QFile::exists(r->ArqBackup()))
            r->Conteudo.GravarArquivo(r->ArqBackup(), true, true);
        TFscTEFD::ApagarArquivoConferido(r->ArqRespPendente);
    }
}

void TFscTEFDClass::VerificarTransacoesPendentesClass(bool aVerificarCupom)
{
    if (!aVerificarCupom) {
        CancelarTransacoesPendentesClass();
        return;
    }
    const QChar estado = EstadoECFOuOutro();
    m_dono->SetGPAtual(m_tipo);
    if (QStringLiteral("NOPV").contains(estado))
        CancelarTransacoesPendentesClass();
    else
        ConfirmarBackupsPendentes();
}

namespace {

// A backup that is cut or garbage (no trailer) cannot be acted on: it is set aside under another name (kept,
// never read again) instead of confirming or undoing an unknown transaction.
bool DescartaBackupInvalido(TFscTEFDClass &gestor, const QString &arquivo, const TFscTEFDResp &lida)
{
    if (lida.Completa())
        return false;
    const QString destino = arquivo + QStringLiteral(".descartado");
    QFile::remove(destino);
    QFile::rename(arquivo, destino);
    gestor.GravaLog(gestor.Name() + QStringLiteral(" Backup inválido desprezado: ") + arquivo);
    return true;
}

// The NSUs of backups left for the next start, in one message.
void AvisaBackupsMantidos(TFscTEFD &dono, const QStringList &nsus)
{
    if (nsus.isEmpty())
        return;
    dono.DoExibeMsg(opmOK,
                    QStringLiteral("Não foi possível concluir transação TEF pendente.\r\nEla será tratada "
                                   "novamente na próxima inicialização.\r\n") +
                        nsus.join(QLatin1String("\r\n")));
}

} // namespace

void TFscTEFDClass::ConfirmarBackupsPendentes()
{
    TFscTEFDRespostasPendentes &p = m_dono->RespostasPendentes();
    p.Clear();
    QString nsus;
    QStringList mantidos;
    bool confirmou = false;
    for (const QString &arquivo : ArquivosBackup()) {
        if (!QFile::exists(arquivo))
            continue;
        bool feito = false, descartado = false;
        const std::unique_ptr<TFscTEFDResp> lida = CriarResposta(m_tipo);
        TFscTEFDResp &atual = *lida;
        for (int tentativa = 0; tentativa < kTentativasBackup && !feito; ++tentativa) {
            try {
                atual.LeArquivo(arquivo);
                if (DescartaBackupInvalido(*this, arquivo, atual)) {
                    descartado = true;
                    break;
                }
                if (!atual.CNFEnviado()) {
                    CNF(atual.Rede, atual.NSU, atual.Finalizacao, atual.DocumentoVinculado);
                    atual.SetCNFEnviado(true);
                }
                feito = true;
            } catch (const EFscTEFErro &e) {
                GravaLog(m_nome + QStringLiteral(" ConfirmarBackupsPendentes: ") + e.mensagem());
            }
        }
        if (descartado)
            continue;
        if (!feito) {
            mantidos << QStringLiteral("NSU: ") + atual.NSU;
            continue;
        }
        auto copia = CriarResposta(atual.TipoGP);
        copia->Assign(atual);
        p.Add(std::move(copia));
        confirmou = true;
        if (!atual.NSU.trimmed().isEmpty())
            nsus += QStringLiteral("NSU: ") + atual.NSU + QStringLiteral("\r\n");
        try {
            TFscTEFD::ApagarArquivoConferido(arquivo);
        } catch (const EFscTEFArquivo &) {
            atual.Conteudo.GravarArquivo(arquivo, true, true); // keeps its 899-001 "S"
        }
    }
    if (m_dono->OnDepoisConfirmarTransacoes && p.Count() > 0)
        m_dono->OnDepoisConfirmarTransacoes(p);
    p.Clear();
    m_resp->Clear();
    // every confirmed backup asks for the last coupon again, also one whose answer carries no NSU
    if (confirmou)
        m_dono->DoExibeMsg(
            opmOK, QStringLiteral("Transação TEF efetuada.\r\nFavor reimprimir último Cupom.\r\n%1\r\n(Para "
                                  "Cielo utilizar os 6 últimos dígitos.)")
                       .arg(nsus));
    AvisaBackupsMantidos(*m_dono, mantidos);
}

void TFscTEFDClass::CancelarTransacoesPendentesClass()
{
    GravaLog(m_nome + QStringLiteral(" CancelarTransacoesPendentesClass "));
    QStringList primeiros, confirmados;
    for (const QString &arquivo : ArquivosBackup()) {
        TFscTEFDRespTXT r;
        try {
            r.LeArquivo(arquivo);
        } catch (const EFscTEFArquivo &) {
            continue;
        }
        if (r.Header == QLatin1String("CNC") || r.Header == QLatin1String("ADM") || !r.CNFEnviado())
            primeiros << arquivo;
        else
            confirmados << arquivo;
    }
    QStringList ordem = primeiros + confirmados;
    if (!m_arqResp.isEmpty() && QFile::exists(m_arqResp))
        ordem << m_arqResp;

    TFscTEFDRespostasPendentes passe;
    QStringList mantidos;
    for (const QString &arquivo : ordem) {
        if (!QFile::exists(arquivo))
            continue;
        bool feito = false;
        const std::unique_ptr<TFscTEFDResp> lida = CriarResposta(m_tipo);
        TFscTEFDResp &atual = *lida;
        for (int tentativa = 0; tentativa < kTentativasBackup && !feito;) {
            try {
                atual.LeArquivo(arquivo);
                if (!atual.Completa() && arquivo == m_arqResp) {
                    TFscTEFD::ApagarArquivoConferido(arquivo); // a cut answer file of the client
                    feito = true;
                    break;
                }
                if (DescartaBackupInvalido(*this, arquivo, atual)) {
                    feito = true;
                    break;
                }
                bool duplicada = false;
                for (int i = 0; i < passe.Count(); ++i) {
                    const TFscTEFDResp *o = passe.Resposta(i);
                    if (o->Rede == atual.Rede && o->NSU == atual.NSU && o->Finalizacao == atual.Finalizacao &&
                        o->ValorTotal == atual.ValorTotal)
                        duplicada = true;
                }
                if (duplicada) {
                    TFscTEFD::ApagarArquivoConferido(arquivo);
                    feito = true;
                    break;
                }
                auto copia = CriarResposta(atual.TipoGP);
                copia->Assign(atual);
                if (m_dono->OnAntesCancelarTransacao) {
                    try {
                        m_dono->OnAntesCancelarTransacao(*copia);
                    } catch (const std::exception &) {
                    }
                }
                if (atual.CNFEnviado() && atual.Header != QLatin1String("CHQ")) {
                    if (!CNC(atual.Rede, atual.NSU, atual.DataHoraTransacaoComprovante, atual.ValorTotal,
                             atual.CodigoAutorizacaoTransacao)) {
                        if (m_dono->DoExibeMsg(opmYesNo,
                                               QStringLiteral("Não foi possível Cancelar a Transação TEF.\r\n"
                                                              "Deseja tentar novamente ?")) == mrYes)
                            continue; // the operator's own retry is not counted
                    }
                } else
                    NCN(atual.Rede, atual.NSU, atual.Finalizacao, atual.ValorTotal, atual.DocumentoVinculado);
                TFscTEFD::ApagarArquivoConferido(arquivo);
                passe.Add(std::move(copia));
                feito = true;
            } catch (const EFscTEFErro &e) {
                GravaLog(m_nome + QStringLiteral(" CancelarTransacoesPendentesClass: ") + e.mensagem());
                ++tentativa;
            }
        }
        if (!feito)
            mantidos << QStringLiteral("NSU: ") + atual.NSU;
    }
    m_resp->Clear();
    if (m_dono->OnDepoisCancelarTransacoes)
        m_dono->OnDepoisCancelarTransacoes(passe);
    if (m_tipo == gpTefAuttar && passe.Count() > 0)
        m_dono->DoExibeMsg(opmOK, QStringLiteral("Transação TEF não Efetuada Reter o Cupom Fiscal!"));
    AvisaBackupsMantidos(*m_dono, mantidos);
}

} // namespace tavil::shared::tef
