#include "backoffice/finance/boleto/engine/partes.h"

#include "backoffice/finance/boleto/engine/boleto.h"
#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto {

bool LeInteiro(const QString &texto, long long *valor)
{
    bool ok = false;
    const long long lido = texto.trimmed().toLongLong(&ok);
    if (ok && valor)
        *valor = lido;
    return ok;
}

QString AjustaCodigoBancario(const QString &valor, int tamanho, bool apenasPositivo)
{
    long long numero = 0;
    if (tamanho <= 0 || !LeInteiro(valor, &numero) || numero == 0 || (apenasPositivo && numero < 0))
        return valor;
    const QString texto = QString::number(numero);
    if (texto.size() >= tamanho)
        return texto.left(tamanho);
    return QString(tamanho - texto.size(), u'0') + texto;
}

void TFscCedente::SetCNPJCPF(const QString &valor)
{
    if (valor == m_cnpjCpf)
        return;
    const QString digitos = shared::ApenasNumeros(valor);
    if (digitos.isEmpty()) {
        m_cnpjCpf.clear();
        return;
    }
    const bool cpf = TipoInscricao == TFscPessoa::pFisica || digitos.size() == 11;
    const int tamanho = cpf ? 11 : 14;
    const QString numero = digitos.right(tamanho);
    const QString tipo = cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    if (numero.size() != tamanho)
        throw EFscBoleto(QStringLiteral("%1 do cedente inválido: deve ter %2 dígitos (%3 informados).")
                             .arg(tipo)
                             .arg(tamanho)
                             .arg(numero.size()));
    if (!shared::ValidaCnpjCpf(numero))
        throw EFscBoleto(QStringLiteral("%1 do cedente inválido: dígitos verificadores não conferem (%2).")
                             .arg(tipo, valor));
    m_cnpjCpf = shared::FormataCnpjCpf(numero);
}

void TFscCedente::SetAgencia(const QString &valor)
{
    if (valor == m_agencia)
        return;
    m_agencia = AjustaCodigoBancario(valor, m_boleto ? m_boleto->Banco().TamanhoAgencia() : 0, false);
}

void TFscCedente::SetConta(const QString &valor)
{
    if (valor == m_conta)
        return;
    m_conta = AjustaCodigoBancario(valor, m_boleto ? m_boleto->Banco().TamanhoConta() : 0, false);
}

} // namespace tavil::backoffice::boleto
