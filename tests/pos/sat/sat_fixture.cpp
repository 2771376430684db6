#include "sat_fixture.h"

#include <QFile>

#include "cfe_fixture.h"

namespace tavil::pos::sat::testes {

void SatFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(standin.valida()) << test::SatStandin::Caminho().toStdString();
    test::DadosDispositivoSAT() = test::SatDispositivoDados();
    sat.Config.infCFe_versaoDadosEnt = 0.08;
    sat.Config.emit_CNPJ = QStringLiteral("11222333000181");
    sat.ConfigArquivos.setPastaCFeVenda(pasta(QStringLiteral("Vendas")));
    sat.ConfigArquivos.setPastaCFeCancelamento(pasta(QStringLiteral("Cancelamentos")));
    sat.ConfigArquivos.setPastaEnvio(pasta(QStringLiteral("Enviado")));
    sat.OnGetcodigoDeAtivacao = [](QByteArray &c) { c = "12345678"; };
    sat.OnGravarLog = [this](const QString &linha, bool &) { log << linha; };
    sat.setModelo(TFscSATModelo::satDinamico_cdecl);
    sat.setNomeDLL(test::SatStandin::Caminho());
}

void SatFixture::TearDown()
{
    standin.liberar();
}

QStringList SatFixture::linhasCom(const QString &texto) const
{
    QStringList r;
    for (const QString &l : log)
        if (l.contains(texto))
            r << l;
    return r;
}

QByteArray LeBytes(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void PreparaVenda(TFscSAT &sat)
{
    PreencheVenda(sat.CFe, 8, false);
    DaISSQNAoServico(sat.CFe);
}

} // namespace tavil::pos::sat::testes
