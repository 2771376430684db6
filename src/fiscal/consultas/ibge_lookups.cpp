/*
 * Answers look-ups of states and municipalities through one IBGE client kept for the whole
 * program. Each look-up first points that client at the wanted cache folder, then runs the search
 * and copies what it needs from the client's Cidades() list.
 */
#include "fiscal/consultas/ibge_lookups.h"

#include <memory>

#include <QDir>
#include <QFileInfo>

#include "fiscal/dfe/field_validators.h"
#include "platform/core/program_folder.h"

namespace tavil::fiscal {

TFscIBGE &ObtemClienteIBGE(const QString &pastaCache)
{
    static const auto cliente = std::make_unique<TFscIBGE>();
    // Only the file name is taken from the current path, so a folder set by an earlier call is not
    // carried into this one.
    const QString nome = QFileInfo(cliente->CacheArquivo()).fileName();
    const QString pasta = pastaCache.isEmpty() ? platform::programFolder() : pastaCache;
    cliente->SetCacheArquivo(QDir(pasta).filePath(nome.isEmpty() ? QStringLiteral("FscIBGE.txt") : nome));
    return *cliente;
}

void BuscaMunicipioPorCodigo(int codigoMunicipio, const QString &pastaCache, bool levantaErro, QString &uf,
                             QString &municipio)
{
    uf.clear();
    municipio.clear();
    // Integer division drops the last five digits: 3550308 / 100000 = 35. A code with no valid
    // state in front ends here, before the client or its cache is touched.
    if (!CodigoUFValido(codigoMunicipio / 100000))
        return;
    try {
        TFscIBGE &ibge = ObtemClienteIBGE(pastaCache);
        if (ibge.BuscarPorCodigo(codigoMunicipio) > 0) {
            uf = ibge.Cidades()[0].UF;
            municipio = ibge.Cidades()[0].Municipio;
        }
    } catch (const std::exception &erro) {
        if (levantaErro)
            throw EFscException(QString::fromUtf8(erro.what()));
    }
}

int BuscaCodigoMunicipio(const QString &municipio, const QString &uf, const QString &pastaCache)
{
    TFscIBGE &ibge = ObtemClienteIBGE(pastaCache);
    return ibge.BuscarPorNome(municipio, uf, false) > 0 ? ibge.Cidades()[0].CodMunicipio : 0;
}

int BuscaCodigoUF(const QString &uf, const QString &pastaCache)
{
    return std::max(0, ObtemClienteIBGE(pastaCache).UFToCodUF(uf));
}

} // namespace tavil::fiscal
