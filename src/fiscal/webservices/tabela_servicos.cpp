/*
 * Parses INI-style lines into sections of keys and answers lookups by section and key. Carregar
 * replaces the table held in m_secoes, which TemSecao, Valor and Chaves then read, so they find
 * nothing before it has run. TabelaServicosEmbutida only returns a built-in table chosen by name;
 * it loads nothing.
 */
#include "fiscal/webservices/tabela_servicos.h"

#include "fiscal/webservices/fsc_gtin.h"

namespace tavil::fiscal {

QString TabelaServicosEmbutida(const QString &nome)
{
    if (nome.compare(QStringLiteral("FscNFeServicos"), Qt::CaseInsensitive) == 0)
        return TabelaServicosNFe();
    if (nome.compare(QStringLiteral("FscCTeServicos"), Qt::CaseInsensitive) == 0)
        return TabelaServicosCTe();
    if (nome.compare(QStringLiteral("FscGTINServicos"), Qt::CaseInsensitive) == 0)
        return TabelaServicosGTIN();
    return {};
}

void TTabelaServicos::Carregar(const QStringList &linhas)
{
    m_secoes.clear();
    // Points into the map while sections are added; std::map does not move its values on
    // insertion, so it stays valid. A repeated section header leads back to the same list, and its
    // keys are merged.
    std::vector<std::pair<QString, QString>> *atual = nullptr;
    for (const QString &bruta : linhas) {
        const QString linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';')))
            continue;
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            atual = &m_secoes[linha.mid(1, linha.size() - 2).trimmed().toUpper()];
            continue;
        }
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // Skips keys before the first section, lines without an equals sign and lines with nothing
        // before it. The split is at the first sign, so A_4.00=x?y=1 gives the key A_4.00 and the
        // value x?y=1.
        if (!atual || igual <= 0)
            continue;
        const QString chave = linha.left(igual).trimmed();
        const QString valor = linha.mid(igual + 1).trimmed();
        bool existe = false;
        for (auto &[k, v] : *atual) {
            if (k.compare(chave, Qt::CaseInsensitive) == 0) {
                v = valor; // the last one wins, as INI readers do
                existe = true;
            }
        }
        if (!existe)
            atual->emplace_back(chave, valor);
    }
}

bool TTabelaServicos::TemSecao(const QString &secao) const
{
    return m_secoes.count(secao.toUpper()) > 0;
}

QString TTabelaServicos::Valor(const QString &secao, const QString &chave) const
{
    const auto it = m_secoes.find(secao.toUpper());
    if (it == m_secoes.end())
        return {};
    for (const auto &[k, v] : it->second) {
        if (k.compare(chave, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

QStringList TTabelaServicos::Chaves(const QString &secao) const
{
    QStringList r;
    const auto it = m_secoes.find(secao.toUpper());
    if (it != m_secoes.end()) {
        for (const auto &kv : it->second)
            r << kv.first;
    }
    return r;
}

} // namespace tavil::fiscal
