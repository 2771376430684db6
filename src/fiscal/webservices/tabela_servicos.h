#pragma once

#include <map>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

namespace tavil::fiscal {

// The service-address table built into the programs under that name ("FscNFeServicos",
// "FscCTeServicos", "FscGTINServicos"); empty for an unknown name.
QString TabelaServicosEmbutida(const QString &nome);
// The NF-e and CT-e tables, made at build time from the reference data.
QString TabelaServicosNFe();
QString TabelaServicosCTe();

// The service-address table in memory: INI sections "[Modelo_UF_Ambiente]" with "Servico_versao=URL"
// keys. Section and key names compare without regard to case; keys keep their file order.
class TTabelaServicos
{
public:
    void Carregar(const QStringList &linhas);
    void Limpar() { m_secoes.clear(); }
    bool TemSecao(const QString &secao) const;
    // The value of a key, empty when the section or the key is missing.
    QString Valor(const QString &secao, const QString &chave) const;
    // The section's keys as written, in file order.
    QStringList Chaves(const QString &secao) const;

private:
    std::map<QString, std::vector<std::pair<QString, QString>>> m_secoes; // upper-cased section name
};

} // namespace tavil::fiscal
