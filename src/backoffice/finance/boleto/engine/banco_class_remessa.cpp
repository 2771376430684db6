// The default header and trailer records of CNAB 400 and CNAB 240 remittances and the daily file name.

#include <algorithm>

#include <QFileInfo>

#include "backoffice/finance/boleto/engine/banco.h"
#include "backoffice/finance/boleto/engine/banco_class.h"
#include "backoffice/finance/boleto/engine/boleto.h"
#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "backoffice/finance/boleto/engine/campos_registro.h"
#include "backoffice/finance/boleto/engine/registros_padrao.h"
#include "platform/core/format.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto {

using platform::TDateTime;

namespace {

const TFscCedente &cedente(const TContextoRegistro &c)
{
    return c.Banco->Cedente();
}

TValorCampo numeroBanco(const TContextoRegistro &c)
{
    return std::int64_t(c.Banco->fpNumero);
}
TValorCampo nomeBanco(const TContextoRegistro &c)
{
    return c.Banco->fpNome;
}
TValorCampo nomeCedente(const TContextoRegistro &c)
{
    return cedente(c).Nome;
}
TValorCampo numeroRemessa(const TContextoRegistro &c)
{
    return std::int64_t(c.NumeroRemessa);
}
TValorCampo sequencia(const TContextoRegistro &c)
{
    return std::int64_t(c.Sequencia);
}
TValorCampo agora(const TContextoRegistro &c)
{
    return c.Agora;
}
TValorCampo tipoInscricao(const TContextoRegistro &c)
{
    return c.Banco->DefineTipoInscricao();
}
TValorCampo digitosCnpjCpf(const TContextoRegistro &c)
{
    return shared::ApenasNumeros(cedente(c).CNPJCPF());
}
TValorCampo convenio20(const TContextoRegistro &c)
{
    return c.Banco->DefineCampoConvenio(20);
}
TValorCampo digitoAgencia(const TContextoRegistro &c)
{
    return c.Banco->DefineCampoDigitoAgencia();
}
TValorCampo campoConta(const TContextoRegistro &c)
{
    return CampoContaHeader240(*c.Banco);
}

// CNAB 400.
TValorCampo codigoCedente(const TContextoRegistro &c)
{
    return cedente(c).CodigoCedente;
}
TValorCampo dataArquivo(const TContextoRegistro &c)
{
    const TDateTime data = c.Banco->Boleto().DataArquivo;
    return data.value() > 0 ? data : c.Agora;
}
TValorCampo codParametroMovimento(const TContextoRegistro &c)
{
    return c.Banco->fpCodParametroMovimento;
}

const TCampoRegistro CamposHeader400[] = {
    {1, 11, TTipoCampo::Texto, u"01REMESSA01"},
    {12, 15, TTipoCampo::Texto, u"COBRANCA"},
    {27, 20, TTipoCampo::Numero, nullptr, codigoCedente},
    {47, 30, TTipoCampo::Texto, nullptr, nomeCedente},
    {77, 3, TTipoCampo::Numero, nullptr, numeroBanco},
    {80, 15, TTipoCampo::Texto, nullptr, nomeBanco},
    {95, 6, TTipoCampo::Data, u"ddmmyy", dataArquivo},
    {101, 7, TTipoCampo::Texto},
    {108, 3, TTipoCampo::TextoDireita, nullptr, codParametroMovimento},
    {111, 7, TTipoCampo::Numero, nullptr, numeroRemessa},
    {118, 277, TTipoCampo::Texto},
    {395, 6, TTipoCampo::Numero, u"1"},
};

const TCampoRegistro CamposTrailer400[] = {
    {1, 1, TTipoCampo::Texto, u"9"},
    {2, 393, TTipoCampo::Texto},
    {395, 6, TTipoCampo::Numero, nullptr, sequencia},
};

// CNAB 240 headers.
TValorCampo digitosAgencia(const TContextoRegistro &c)
{
    return shared::ApenasNumeros(cedente(c).Agencia());
}
TValorCampo agenciaComoEsta(const TContextoRegistro &c)
{
    return cedente(c).Agencia();
}
TValorCampo versaoArquivo(const TContextoRegistro &c)
{
    return std::int64_t(c.Banco->fpLayoutVersaoArquivo);
}
TValorCampo versaoLote(const TContextoRegistro &c)
{
    return std::int64_t(c.Banco->fpLayoutVersaoLote);
}
TValorCampo densidade(const TContextoRegistro &c)
{
    return c.Banco->fpDensidadeGravacao;
}
TValorCampo complementoHeader(const TContextoRegistro &c)
{
    return c.Banco->DefineComplementoHeader240();
}

const TCampoRegistro CamposHeaderArquivo240[] = {
    {1, 3, TTipoCampo::Numero, nullptr, numeroBanco},
    {4, 4, TTipoCampo::Numero, u"0000"},
    {8, 1, TTipoCampo::Numero, u"0"},
    {9, 9, TTipoCampo::Texto},
    {18, 1, TTipoCampo::Texto, nullptr, tipoInscricao},
    {19, 14, TTipoCampo::Numero, nullptr, digitosCnpjCpf},
    {33, 20, TTipoCampo::Texto, nullptr, convenio20},
    {53, 5, TTipoCampo::Numero, nullptr, digitosAgencia},
    {58, 1, TTipoCampo::Texto, nullptr, digitoAgencia},
    {59, 14, TTipoCampo::Texto, nullptr, campoConta},
    {73, 30, TTipoCampo::Texto, nullptr, nomeCedente},
    {103, 30, TTipoCampo::Texto, nullptr, nomeBanco},
    {133, 10, TTipoCampo::Texto},
    {143, 1, TTipoCampo::Numero, u"1"},
    {144, 8, TTipoCampo::Data, u"ddmmyyyy", agora},
    {152, 6, TTipoCampo::Data, u"hhnnss", agora},
    {158, 6, TTipoCampo::Numero, nullptr, numeroRemessa},
    {164, 3, TTipoCampo::Numero, nullptr, versaoArquivo},
    {167, 5, TTipoCampo::Numero, nullptr, densidade},
    {172, 69, TTipoCampo::Texto, nullptr, complementoHeader},
};

const TCampoRegistro CamposHeaderLote240[] = {
    {1, 3, TTipoCampo::Numero, nullptr, numeroBanco},
    {4, 4, TTipoCampo::Numero, u"1"},
    {8, 1, TTipoCampo::Numero, u"1"},
    {9, 1, TTipoCampo::Texto, u"R"},
    {10, 2, TTipoCampo::Numero, u"1"},
    {12, 2, TTipoCampo::Texto},
    {14, 3, TTipoCampo::Numero, nullptr, versaoLote},
    {17, 1, TTipoCampo::Texto},
    {18, 1, TTipoCampo::Texto, nullptr, tipoInscricao},
    {19, 15, TTipoCampo::Numero, nullptr, digitosCnpjCpf},
    {34, 20, TTipoCampo::Texto, nullptr, convenio20},
    {54, 5, TTipoCampo::Numero, nullptr, agenciaComoEsta},
    {59, 1, TTipoCampo::Texto, nullptr, digitoAgencia},
    {60, 14, TTipoCampo::Texto, nullptr, campoConta},
    {74, 30, TTipoCampo::Texto, nullptr, nomeCedente},
    {104, 40, TTipoCampo::Texto},
    {144, 40, TTipoCampo::Texto},
    {184, 8, TTipoCampo::Numero, nullptr, numeroRemessa},
    {192, 8, TTipoCampo::Data, u"ddmmyyyy", agora},
    {200, 8, TTipoCampo::Numero, u"0"},
    {208, 33, TTipoCampo::Texto},
};

const TCampoRegistro CamposComplementoHeader240[] = {
    {1, 20, TTipoCampo::Texto},
    {21, 20, TTipoCampo::Texto, u"REMESSA-PRODUCAO"},
    {41, 29, TTipoCampo::Texto},
};

// CNAB 240 trailers.
TValorCampo registrosLote(const TContextoRegistro &c)
{
    return std::int64_t(c.Banco->fpQtdRegsLote) + 2;
}
TValorCampo registrosArquivo(const TContextoRegistro &c)
{
    return std::int64_t(c.Banco->fpQtdRegsLote) + 4;
}
TValorCampo titulosLote(const TContextoRegistro &c)
{
    return std::int64_t(c.Banco->fpQtdRegsCobranca);
}
TValorCampo valorLote(const TContextoRegistro &c)
{
    platform::Currency total;
    if (!platform::Currency::tryFromDouble(c.Banco->fpVlrRegsCobranca, &total))
        throw EFscBoleto(
            QStringLiteral("O valor total do lote (%1) não cabe no arquivo de remessa.")
                .arg(platform::FormatFloat(QStringLiteral("#,##0.00"), c.Banco->fpVlrRegsCobranca)));
    return total;
}

const TCampoRegistro CamposTrailerLote240[] = {
    {1, 3, TTipoCampo::Numero, nullptr, numeroBanco},
    {4, 4, TTipoCampo::Numero, u"1"},
    {8, 1, TTipoCampo::Numero, u"5"},
    {9, 9, TTipoCampo::Texto},
    {18, 6, TTipoCampo::Numero, nullptr, registrosLote},
    {24, 6, TTipoCampo::Numero, nullptr, titulosLote},
    {30, 17, TTipoCampo::Valor, nullptr, valorLote},
    {47, 6, TTipoCampo::Numero},
    {53, 17, TTipoCampo::Numero},
    {70, 6, TTipoCampo::Numero},
    {76, 17, TTipoCampo::Numero},
    {93, 6, TTipoCampo::Numero},
    {99, 17, TTipoCampo::Numero},
    {116, 8, TTipoCampo::Texto},
    {124, 117, TTipoCampo::Texto},
};

const TCampoRegistro CamposTrailerArquivo240[] = {
    {1, 3, TTipoCampo::Numero, nullptr, numeroBanco},
    {4, 4, TTipoCampo::Numero, u"9999"},
    {8, 1, TTipoCampo::Numero, u"9"},
    {9, 9, TTipoCampo::Texto},
    {18, 6, TTipoCampo::Numero, u"1"},
    {24, 6, TTipoCampo::Numero, nullptr, registrosArquivo},
    {30, 6, TTipoCampo::Numero},
    {36, 205, TTipoCampo::Texto},
};

TContextoRegistro contexto(const TFscBancoClass &banco, int numeroRemessa = 0)
{
    TContextoRegistro c;
    c.Banco = &banco;
    c.NumeroRemessa = numeroRemessa;
    c.Agora = banco.Agora();
    return c;
}

} // namespace

const std::span<const TCampoRegistro> TabelasRegistrosPadrao::Header400 = CamposHeader400;
const std::span<const TCampoRegistro> TabelasRegistrosPadrao::Trailer400 = CamposTrailer400;
const std::span<const TCampoRegistro> TabelasRegistrosPadrao::HeaderArquivo240 = CamposHeaderArquivo240;
const std::span<const TCampoRegistro> TabelasRegistrosPadrao::HeaderLote240 = CamposHeaderLote240;
const std::span<const TCampoRegistro> TabelasRegistrosPadrao::TrailerLote240 = CamposTrailerLote240;
const std::span<const TCampoRegistro> TabelasRegistrosPadrao::TrailerArquivo240 = CamposTrailerArquivo240;
const std::span<const TCampoRegistro> TabelasRegistrosPadrao::ComplementoHeader240 =
    CamposComplementoHeader240;

QString CampoContaHeader240(const TFscBancoClass &banco)
{
    const QString codigo = banco.DefineCodigoCedenteHeader240().trimmed();
    if (!codigo.isEmpty())
        return AjustaNumero(codigo, 14);
    return AjustaNumero(banco.Cedente().Conta(), 12) + banco.DefineCampoDigitoConta() +
           banco.DefineCampoDigitoAgenciaConta();
}

void AjustaDigitoAgenciaConta(TFscCedente &cedente)
{
    if (cedente.ContaDigito.size() > 1 && cedente.DigitoVerificadorAgenciaConta.trimmed().isEmpty())
        cedente.DigitoVerificadorAgenciaConta = cedente.ContaDigito.right(1);
}

void TFscBancoClass::GerarRegistroHeader400(int NumeroRemessa, QStringList &ARemessa)
{
    ARemessa.append(
        shared::MaiusculasAscii(MontaRegistro(CamposHeader400, contexto(*this, NumeroRemessa), 400)));
}

void TFscBancoClass::GerarRegistroTrailler400(QStringList &ARemessa)
{
    TContextoRegistro c = contexto(*this);
    c.Sequencia = int(ARemessa.size()) + 1;
    ARemessa.append(shared::MaiusculasAscii(MontaRegistro(CamposTrailer400, c, 400)));
}

QString TFscBancoClass::DefineComplementoHeader240() const
{
    return MontaRegistro(CamposComplementoHeader240, contexto(*this), 69);
}

QString TFscBancoClass::GerarRegistroHeader240(int NumeroRemessa)
{
    AjustaDigitoAgenciaConta(Cedente());
    const TContextoRegistro c = contexto(*this, NumeroRemessa);
    return MontaRegistro(CamposHeaderArquivo240, c, 240) + QStringLiteral("\r\n") +
           MontaRegistro(CamposHeaderLote240, c, 240);
}

QString TFscBancoClass::GerarRegistroTrailler240(const QStringList &ARemessa)
{
    struct Zera
    {
        TFscBancoClass &b;
        ~Zera()
        {
            b.fpQtdRegsLote = 0;
            b.fpQtdRegsCobranca = 0;
            b.fpVlrRegsCobranca = 0;
        }
    } zera{*this};
    if (fpQtdRegsLote == 0)
        fpQtdRegsLote = 3 * int(ARemessa.size()) - 3;
    const TContextoRegistro c = contexto(*this);
    return MontaRegistro(CamposTrailerLote240, c, 240) + QStringLiteral("\r\n") +
           MontaRegistro(CamposTrailerArquivo240, c, 240);
}

QString TFscBancoClass::CalcularNomeArquivoRemessa()
{
    const TFscBoleto &boleto = Boleto();
    if (!boleto.NomeArqRemessa.isEmpty())
        return CaminhoRemessa(boleto.DirArqRemessa, boleto.NomeArqRemessa);
    const QString raiz =
        CaminhoRemessa(boleto.DirArqRemessa,
                       QStringLiteral("cb") + platform::FormatDateTime(QStringLiteral("ddmm"), Agora()));
    const int digitos = std::clamp(FDigitosSequencialArquivoRemessa, 1, 9);
    int maximo = 1;
    for (int i = 0; i < digitos; ++i)
        maximo *= 10;
    --maximo;
    for (int n = 1; n <= maximo; ++n) {
        const QString candidato = raiz + AjustaNumero(QString::number(n), digitos) + QStringLiteral(".rem");
        if (!QFileInfo::exists(candidato))
            return candidato;
    }
    throw EFscBoleto(
        QStringLiteral("Já existem %1 arquivos de remessa de hoje na pasta %2 (%3 a %4): "
                       "nenhum nome livre para um novo arquivo.")
            .arg(maximo)
            .arg(boleto.DirArqRemessa,
                 QFileInfo(raiz + AjustaNumero(QStringLiteral("1"), digitos) + QStringLiteral(".rem"))
                     .fileName(),
                 QFileInfo(raiz + QString::number(maximo) + QStringLiteral(".rem")).fileName()));
}

} // namespace tavil::backoffice::boleto
