/*
 * Turns the entries of a bank statement into rows and pairs them by exact amount with the
 * movements of the account. LancamentosDoExtrato builds the rows and marks repeated amounts, and
 * ConciliaLancamentos relies on those marks to leave ambiguous rows alone. The remaining functions
 * give a row's colour and warn when the file belongs to another account.
 */
#include "backoffice/finance/bankfiles/statement_matching.h"

#include <unordered_map>

#include "backoffice/finance/bankfiles/ofc_reader.h"

namespace tavil::backoffice {

std::vector<TLancamentoImportado> LancamentosDoExtrato(const TYMOFCReader &reader)
{
    std::vector<TLancamentoImportado> lancamentos;
    lancamentos.reserve(std::size_t(reader.Count()));
    for (int i = 0; i < reader.Count(); ++i) {
        const TOFCItem &item = reader.Get(i);
        TLancamentoImportado l;
        l.Descricao = item.Desc;
        l.Valor = item.Value;
        l.Data = item.MovDate;
        // Zero-based position in the reader, which leads back to the original entry.
        l.NumReg = i;
        lancamentos.push_back(l);
    }
    pValoresRepetidos(lancamentos);
    return lancamentos;
}

// Needs two passes, since the first row of a repeated amount is known only after all are counted.
// For 100, 50, 100 the first and third rows are marked.
void pValoresRepetidos(std::vector<TLancamentoImportado> &lancamentos)
{
    std::unordered_map<std::int64_t, int> vezes;
    for (const TLancamentoImportado &l : lancamentos)
        ++vezes[l.Valor.raw()];
    for (TLancamentoImportado &l : lancamentos)
        l.Repete = vezes[l.Valor.raw()] > 1;
}

int ConciliaLancamentos(std::vector<TLancamentoImportado> &lancamentos,
                        std::vector<TMovimentoConciliacao> &movimentos)
{
    // the first movement of each amount, in list order
    std::unordered_map<std::int64_t, std::size_t> primeiro;
    // try_emplace keeps the index already stored, so later movements of the same amount are not
    // candidates.
    for (std::size_t i = 0; i < movimentos.size(); ++i)
        primeiro.try_emplace(movimentos[i].valor.raw(), i);
    int encontrados = 0;
    for (TLancamentoImportado &l : lancamentos) {
        if (l.Encontrado || l.Repete)
            continue;
        const auto it = primeiro.find(l.Valor.raw());
        if (it == primeiro.end())
            continue;
        TMovimentoConciliacao &m = movimentos[it->second];
        // A movement that already has a clearing date is left untouched, and the row stays
        // unmatched.
        if (m.compensacao.isValid())
            continue;
        m.compensacao = l.Data;
        l.Encontrado = true;
        ++encontrados;
    }
    return encontrados;
}

// The order decides: Cadastrado wins over the other two flags.
TCorLancamento CorDoLancamento(const TLancamentoImportado &lancamento)
{
    if (lancamento.Cadastrado)
        return TCorLancamento::Verde;
    if (lancamento.Encontrado && !lancamento.Repete)
        return TCorLancamento::Azul;
    if (lancamento.Repete)
        return TCorLancamento::Laranja;
    return TCorLancamento::Normal;
}

// 1 gives "001" and 341 stays "341"; of a longer number the last three digits remain.
QString BancoTresDigitos(int bankId)
{
    return QStringLiteral("%1").arg(bankId, 3, 10, QLatin1Char('0')).right(3);
}

// Empty when bank and account both match. The comparison is textual, so codBancoAberto must come
// with its zeros: "1" differs from "001".
QString AvisoContaDiferente(const QString &codBancoAberto, const QString &contaAberta, int bancoArquivo,
                            const QString &contaArquivo)
{
    const QString bancoArq = BancoTresDigitos(bancoArquivo);
    if (contaArquivo == contaAberta && bancoArq == codBancoAberto)
        return {};
    return QStringLiteral("O número do banco ou o número da conta do arquivo importado é diferente da conta "
                          "aberta.\r\rNº do banco aberto: ") +
           codBancoAberto + QStringLiteral("\rNº do banco no arquivo: ") + bancoArq +
           QStringLiteral("\r\rNº da conta aberta: ") + contaAberta +
           QStringLiteral("\rNº da conta no arquivo: ") + contaArquivo +
           QStringLiteral("\r\rVerifique antes de continuar.");
}

} // namespace tavil::backoffice
