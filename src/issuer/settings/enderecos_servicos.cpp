#include "issuer/settings/enderecos_servicos.h"

#include <QDir>
#include <QSaveFile>

#include "platform/core/program_folder.h"

namespace tavil::issuer {

bool GravaEnderecosServicosNFe(const QString &uf, const QList<TEnderecoServicoNFe> &homologacao,
                               const QList<TEnderecoServicoNFe> &producao, const QString &arquivo)
{
    const QString destino =
        arquivo.isEmpty() ? QDir(platform::programFolder()).filePath(QStringLiteral("FscNFeServicos.ini"))
                          : arquivo;
    QString texto;
    auto secao = [&](const char *ambiente, const QList<TEnderecoServicoNFe> &enderecos) {
        texto += QStringLiteral("[NFe_%1_%2]\n").arg(uf.trimmed().toUpper(), QLatin1String(ambiente));
        for (const TEnderecoServicoNFe &e : enderecos)
            texto += e.servico.trimmed() + QLatin1Char('=') + e.url.trimmed() + QLatin1Char('\n');
    };
    secao("H", homologacao);
    secao("P", producao);
    QSaveFile f(destino);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(texto.toLatin1());
    return f.commit();
}

} // namespace tavil::issuer
