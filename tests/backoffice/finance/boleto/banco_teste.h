#pragma once

// Test layouts and a filled component for the boleto engine's tests.

#include <memory>

#include <QDate>
#include <QTime>

#include "backoffice/finance/boleto/engine/boleto.h"
#include "backoffice/finance/boleto/engine/campos_registro.h"
#include "backoffice/finance/boleto/engine/fsc_banco.h"

namespace tavil::backoffice::boleto::teste {

using platform::TDateTime;

inline TDateTime Data(int d, int m, int a)
{
    return TDateTime::fromDate(QDate(a, m, d));
}

// Bank 999: wallet of 2, nosso número of at most 7, a 25-digit free field; its detail writers write one
// CNAB 400 line and three CNAB 240 segments per title without counting them.
class TBancoTeste : public TFscBancoClass
{
public:
    explicit TBancoTeste(TFscBanco *dono) : TFscBancoClass(dono)
    {
        fpNumero = 999;
        fpNome = QStringLiteral("BANCO TESTE");
        fpTamanhoCarteira = 2;
        fpTamanhoMaximoNossoNum = 7;
    }
    QString DefineCampoLivreCodigoBarras(const TFscTitulo &) const override
    {
        return QStringLiteral("5432109876123456789001234");
    }
    void GerarRegistroTransacao400(TFscTitulo &titulo, QStringList &remessa) override
    {
        remessa.append(QStringLiteral("1") + AjustaTexto(titulo.NumeroDocumento, 393) +
                       AjustaNumero(QString::number(remessa.size() + 1), 6));
    }
    QString GerarRegistroTransacao240(TFscTitulo &titulo) override
    {
        QStringList segmentos;
        for (const QChar segmento : QStringLiteral("PQR"))
            segmentos.append(
                AjustaTexto(QStringLiteral("99900013") + segmento + titulo.NumeroDocumento, 240));
        return segmentos.join(QStringLiteral("\r\n"));
    }
};

// The collection type the tests give to the test layout (no layout of the system uses it).
constexpr TFscTipoCobranca CobrancaTeste = TFscTipoCobranca::cobBancoBocomBBM;

inline void RegistraBancoTeste()
{
    RegistraLayoutBanco(CobrancaTeste, [](TFscBanco *dono) -> std::unique_ptr<TFscBancoClass> {
        return std::make_unique<TBancoTeste>(dono);
    });
}

// 05/03/2025 14:30:15.
inline TDateTime Relogio()
{
    return TDateTime::fromDateTime(QDate(2025, 3, 5), QTime(14, 30, 15));
}

// A component on the test layout with the assignor of the golden files.
inline std::unique_ptr<TFscBoleto> BoletoTeste(const QString &pasta)
{
    RegistraBancoTeste();
    auto boleto = std::make_unique<TFscBoleto>();
    boleto->Relogio = Relogio;
    boleto->Banco().SetTipoCobranca(CobrancaTeste);
    TFscCedente &c = boleto->Cedente();
    c.Nome = QStringLiteral("Loja Açaí Comércio Ltda");
    c.CodigoCedente = QStringLiteral("12345");
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("0001-2"));
    c.AgenciaDigito = QStringLiteral("3");
    c.SetConta(QStringLiteral("12345"));
    c.ContaDigito = QStringLiteral("67");
    c.Convenio = QStringLiteral("987654");
    boleto->DirArqRemessa = pasta;
    return boleto;
}

inline TFscTitulo &NovoTitulo(TFscBoleto &boleto, const QString &documento)
{
    TFscTitulo &t = boleto.CriarTituloNaLista();
    t.NumeroDocumento = documento;
    t.SetCarteira(QStringLiteral("9"));
    t.SetNossoNumero(QStringLiteral("123"));
    t.SetVencimento(Data(10, 3, 2025));
    t.SetValorDocumento(platform::Currency::fromRaw(12345600));
    return t;
}

} // namespace tavil::backoffice::boleto::teste
