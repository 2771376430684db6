/*
 * Keeps a title's fields consistent as they are assigned. The setters check or normalise values
 * against the bank of the owning boleto, so without an owner they fall back to neutral limits.
 * Protest and negativation share one set of private helpers over an Instrucao: setData, setDias
 * and setTipo decide which half of the date/days pair is the source, and atualiza derives the
 * other from the due date. The free functions at the top supply the working-day arithmetic.
 */
#include "backoffice/finance/boleto/engine/titulo.h"

#include <cmath>

#include "backoffice/finance/boleto/engine/boleto.h"
#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto {

using platform::TDateTime;

bool EhDiaUtilBoleto(TDateTime data)
{
    const int dia = data.date().dayOfWeek();
    return dia >= 1 && dia <= 5;
}

// Flooring drops the time of day. Friday plus 3 gives Wednesday; with 0 or fewer days the loop is
// skipped and the date comes back even on a weekend.
TDateTime SomaDiasUteis(TDateTime data, int dias)
{
    TDateTime dia(std::floor(data.value()));
    while (dias > 0) {
        dia = dia + 1;
        if (EhDiaUtilBoleto(dia))
            --dias;
    }
    return dia;
}

// Counts back what SomaDiasUteis steps forward: Friday to the next Wednesday is Monday, Tuesday
// and Wednesday, so 3.
int DiasUteisEntre(TDateTime de, TDateTime ate)
{
    int dias = 0;
    const TDateTime fim(std::floor(ate.value()));
    for (TDateTime dia = TDateTime(std::floor(de.value())) + 1; dia <= fim; dia = dia + 1) {
        if (EhDiaUtilBoleto(dia))
            ++dias;
    }
    return dias;
}

TFscTitulo::TFscTitulo(TFscBoleto *dono) : m_boleto(dono)
{
    if (!m_boleto)
        return;
    // These are copies taken at creation; later changes to the assignor do not reach this title.
    LocalPagamento = m_boleto->Banco().LocalPagamento();
    DataProcessamento = m_boleto->Agora();
    const TFscCedente &cedente = m_boleto->Cedente();
    CarteiraEnvio = cedente.ResponEmissao == TFscResponEmissao::tbCliEmite ? TFscCarteiraEnvio::tceCedente
                                                                           : TFscCarteiraEnvio::tceBanco;
    CaracTitulo = cedente.CaracTitulo;
}

// The limit depends on m_carteira, so the wallet has to be set first. With a maximum of 7, "123"
// is stored as "0000123"; without an owner the limit is the value's own length and nothing is
// padded.
void TFscTitulo::SetNossoNumero(const QString &valor)
{
    const QString digitos = shared::ApenasNumeros(valor);
    const QString convenio = m_boleto ? m_boleto->Cedente().Convenio : QString();
    const int maximo = m_boleto
                           ? m_boleto->Banco().CalcularTamMaximoNossoNumero(m_carteira, digitos, convenio)
                           : digitos.size();
    if (digitos.trimmed().size() > maximo)
        throw EFscBoleto(QStringLiteral("Tamanho Máximo do Nosso Número é: %1").arg(maximo));
    m_nossoNumero = digitos.size() >= maximo ? digitos : QString(maximo - digitos.size(), u'0') + digitos;
}

void TFscTitulo::SetCarteira(const QString &valor)
{
    if (valor == m_carteira)
        return;
    m_carteira = AjustaCodigoBancario(valor, m_boleto ? m_boleto->Banco().TamanhoCarteira() : 0, true);
}

void TFscTitulo::SetCodigoMora(const QString &valor)
{
    if (valor == m_codigoMora)
        return;
    // Without an owner the accepted list is empty, so a new code is refused.
    const QString aceitos = m_boleto ? m_boleto->Banco().CodigosMoraAceitos() : QString();
    if (valor.isEmpty() || !aceitos.contains(valor))
        throw EFscBoleto(QStringLiteral("Código de Mora/Juros informado não é permitido para este banco!"));
    m_codigoMora = valor;
}

void TFscTitulo::SetValorDocumento(platform::Currency valor)
{
    m_valorDocumento = valor.rounded(2, platform::RoundingMode::HalfEven);
}

void TFscTitulo::atualiza(Instrucao &instrucao)
{
    if (m_vencimento.value() <= 0)
        return;
    // The date wins when both halves are present, so a moved due date keeps the instruction's date
    // and changes its days: due on the 10th with protest on the 15th is 5 calendar days, and 3
    // once the due date is the 12th.
    if (instrucao.data.value() > 0) {
        if (instrucao.tipo == TFscTipoDiasIntrucao::diUteis)
            instrucao.dias = DiasUteisEntre(m_vencimento, instrucao.data);
        else
            instrucao.dias = std::abs(instrucao.data.days() - m_vencimento.days());
    } else if (instrucao.dias > 0) {
        if (instrucao.tipo == TFscTipoDiasIntrucao::diUteis)
            instrucao.data = SomaDiasUteis(m_vencimento, instrucao.dias);
        else
            instrucao.data = m_vencimento + instrucao.dias;
    }
}

void TFscTitulo::setData(Instrucao &instrucao, TDateTime valor)
{
    if (valor == instrucao.data)
        return;
    instrucao.data = valor;
    if (instrucao.tipo == TFscTipoDiasIntrucao::diUteis && valor.value() > 0) {
        TDateTime dia = valor;
        while (!EhDiaUtilBoleto(dia))
            dia = dia + 1;
        instrucao.data = dia;
    }
    // Old days left here would make atualiza rebuild a date that the caller has just cleared.
    instrucao.dias = 0;
    atualiza(instrucao);
}

void TFscTitulo::setDias(Instrucao &instrucao, int valor)
{
    if (valor == instrucao.dias)
        return;
    instrucao.dias = valor;
    // An empty date makes atualiza derive it from the new days; 0 days therefore clears both
    // halves.
    instrucao.data = TDateTime();
    atualiza(instrucao);
}

void TFscTitulo::setTipo(Instrucao &instrucao, TFscTipoDiasIntrucao valor)
{
    if (valor == instrucao.tipo)
        return;
    instrucao.tipo = valor;
    // Known days are kept and the date is recomputed under the new counting; otherwise atualiza
    // would keep the date and recount the days.
    if (instrucao.dias > 0)
        instrucao.data = TDateTime();
    atualiza(instrucao);
}

void TFscTitulo::SetVencimento(TDateTime valor)
{
    if (valor == m_vencimento)
        return;
    m_vencimento = valor;
    atualiza(m_protesto);
    atualiza(m_negativacao);
}

void TFscTitulo::SetDataProtesto(TDateTime valor)
{
    setData(m_protesto, valor);
}
void TFscTitulo::SetDiasDeProtesto(int valor)
{
    setDias(m_protesto, valor);
}
void TFscTitulo::SetTipoDiasProtesto(TFscTipoDiasIntrucao valor)
{
    setTipo(m_protesto, valor);
}
void TFscTitulo::SetDataNegativacao(TDateTime valor)
{
    setData(m_negativacao, valor);
}
void TFscTitulo::SetDiasDeNegativacao(int valor)
{
    setDias(m_negativacao, valor);
}
void TFscTitulo::SetTipoDiasNegativacao(TFscTipoDiasIntrucao valor)
{
    setTipo(m_negativacao, valor);
}
void TFscTitulo::AtualizarDadosProtesto()
{
    atualiza(m_protesto);
}
void TFscTitulo::AtualizarDadosNegativacao()
{
    atualiza(m_negativacao);
}

TFscBoletoPIXQRCode &TFscTitulo::QrCode()
{
    // Once emv is filled, by an answer or by the caller through the returned reference, later
    // answers no longer overwrite it.
    if (m_qrCode.emv.isEmpty()) {
        const TFscBoletoTituloRet &ret = m_retornoWeb.DadosRet.TituloRet;
        m_qrCode.emv = ret.emv;
        m_qrCode.url = ret.URL;
        m_qrCode.txId = ret.txId;
    }
    return m_qrCode;
}

} // namespace tavil::backoffice::boleto
