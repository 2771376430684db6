/*
 * Writes the lines of a CNAB 240 remittance, one function per record. A writer opens a frame with
 * the bank and record type, usually lists the columns the bank's profile decides as position,
 * width and value, and passes them to a shared body helper whose callback answers by kind of data.
 * The writers share the mutable Estado, so order matters: segment R stores the instruction lines
 * that segment S reads, and the trailers write counters that earlier records advanced. Differences
 * between banks come from the profile's enums and flags, not from tests of the bank code.
 */
#include "backoffice/finance/bankfiles/cnab/registros_cnab240.h"

#include <vector>

#include "backoffice/finance/banks/febraban240.h"
#include "backoffice/finance/banks/registro_fixo.h"
#include "shared/routines/text/check_digits.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::bankfiles {

using namespace Qt::StringLiterals;
using platform::Currency;

namespace {

QString Banco(const TContextoCnab240 &c)
{
    return F(c.Carteira.CodBanco, 3);
}

// A detail segment's frame: the bank, its sequence in the batch, its letter and movement.
TRegistroFixo Segmento(const TContextoCnab240 &c, const QString &letra, const QString &movimento)
{
    return MolduraSegmento240(Banco(c), Z(QString::number(c.Estado.SequenciaDetalhe), 5), letra, movimento);
}

QString Data8(const QDate &d)
{
    // An invalid date becomes eight zeros and still fills its columns; the callers rely on this
    // and do not test their dates first.
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : Zeros(8);
}

QString UltimoCaractere(const QString &texto)
{
    return texto.isEmpty() ? QStringLiteral(" ") : texto.right(1);
}

// The branch without its check digit (the last character dropped).
QString AgenciaSemDigito(const TCarteiraRemessa &w)
{
    // The last character goes before the digits are picked, so "1234-5" gives "01234". A branch
    // stored without a check digit would lose a real digit here; the Inteira and AgenciaInteira
    // cases write the whole branch instead.
    return Z(Digitos(w.Agencia.left(w.Agencia.size() - 1)), 5);
}

// The first 13 digits of the account.
QString ContaTreze(const TCarteiraRemessa &w)
{
    return F(Digitos(w.Conta).left(13), 13);
}

QString DigitoTraco(const TContextoCnab240 &c)
{
    // Only profiles with DigitoContaTraco give this digit a column of its own; ContaTreze still
    // carries it among the account's digits.
    const QString &conta = c.Carteira.Conta;
    // The character at position length - 2 (1-based): "1234-56" gives 6, "12345-6" nothing.
    if (c.Perfil.DigitoContaTraco && conta.size() >= 3 && conta[conta.size() - 3] == u'-')
        return conta.right(1);
    return QStringLiteral(" ");
}

QString AgenciaBB(const TCarteiraRemessa &w)
{
    // Digitos drops an X check digit, so it is put back by hand: "1234-X" gives "01234X", while
    // "1234-5" gives "012345".
    if (w.Agencia.contains(u'X'))
        return Z(Digitos(w.Agencia), 5) + w.Agencia.toUpper().right(1);
    return Z(Digitos(w.Agencia), 6);
}

QString ContaBB(const TCarteiraRemessa &w)
{
    // Twelve digits and the X keep the field at thirteen columns: "12345-X" gives "000000012345X".
    if (w.Conta.toUpper().endsWith(u'X'))
        return F(Digitos(w.Conta).left(12), 12) + u'X';
    return ContaTreze(w);
}

QString Convenio(TConvenio240 tipo, const TCarteiraRemessa &w)
{
    // Both headers reserve 20 columns for this value. CedenteTreze fills the code with zeros to 13
    // digits and then with blanks: "12345" gives "0000000012345" and seven blanks.
    switch (tipo) {
    case TConvenio240::Brancos:
        return Brancos(20);
    case TConvenio240::CedenteTreze:
        return L(F(Digitos(w.CodCedente), 13), 20);
    case TConvenio240::AgenciaCedente:
        // Nine characters of the code behind a four-digit branch make the thirteen digits; a
        // shorter pair gets its zeros in front of the branch, not between the two.
        return L(F(Digitos(w.Agencia + w.CodCedente.left(9)), 13), 20);
    case TConvenio240::ConvenioOuCedente: {
        // The digits decide: an agreement made only of letters or signs counts as empty, and
        // CodCedente takes its place.
        const QString convenio = Digitos(w.Convenio);
        return L(convenio.isEmpty() ? Digitos(w.CodCedente) : convenio, 20);
    }
    case TConvenio240::ConvenioVinte:
        return F(Digitos(w.Convenio), 20);
    case TConvenio240::Transmissao:
        return L(F(Digitos(w.CodTransmissao), 15), 20);
    case TConvenio240::ConvenioCarteira:
        // The parts add up to 9 + 4 + 2 + 3 + 2 = 20 columns. The character between the two parts
        // of Carteira is skipped: "17/019" gives "17" and "019".
        return Z(w.Convenio, 9).left(9) + u"0014"_s + L(w.Carteira.mid(0, 2), 2) +
               L(w.Carteira.mid(3, 3), 3) + Brancos(2);
    }
    return Brancos(20);
}

QString Mensagem(TLinhaMensagem tipo, const QString &linha, bool direita)
{
    // The flag direita matters only for Digitada, which leaves the switch and is fitted as typed:
    // a line over 40 characters keeps its end when right-aligned and its start when left-aligned.
    // The normalised forms are left-aligned in both segments.
    switch (tipo) {
    case TLinhaMensagem::Normalizada:
        return L(shared::NormalizaTextoArquivo(linha), 40);
    case TLinhaMensagem::SemSinais:
        return L(shared::NormalizaTextoArquivoSemSinais(linha), 40);
    case TLinhaMensagem::Digitada:
        break;
    }
    return direita ? R(linha, 40) : L(linha, 40);
}

QString DataEncargo(TDataEncargo tipo, const QDate &vencto, int carencia, bool haEncargo)
{
    // Only AposCarencia reads haEncargo; Vencimento and DiaSeguinte give a date even when nothing
    // is charged. With a due date of 10/03 and a carencia of 5, AposCarencia gives 15/03, or eight
    // zeros without a charge.
    switch (tipo) {
    case TDataEncargo::Zeros:
        return Zeros(8);
    case TDataEncargo::Vencimento:
        return Data8(vencto);
    case TDataEncargo::DiaSeguinte:
        return Data8(vencto.addDays(1));
    case TDataEncargo::AposCarencia:
        return haEncargo ? Data8(vencto.addDays(carencia)) : Zeros(8);
    }
    return Zeros(8);
}

// The modulo-11 digit of the bank number (weights 2 to 7 from the right): 10 gives "P", 11 gives "0".
QString DigitoNossoNumero240(const QString &numero)
{
    const int digito = 11 - shared::RestoModulo11(numero, 7, false);
    if (digito == 10)
        return QStringLiteral("P");
    if (digito == 11)
        return QStringLiteral("0");
    return QString::number(digito);
}

QString NossoNumero(const TContextoCnab240 &c, const TTituloRemessa &t)
{
    const QString digitos = Digitos(t.NossoNum);
    switch (c.Perfil.NossoNumero) {
    case TNossoNumero240::BrancosDireita:
        return L(digitos, 20);
    case TNossoNumero240::ZerosDireita:
        return ZR(digitos, 20);
    case TNossoNumero240::Itau:
        return L(t.NossoNum, 20);
    case TNossoNumero240::CarteiraDigito: {
        const QString prefixo =
            c.Perfil.PrefixoCarteira ? F(Digitos(c.Carteira.Carteira), 3) : QStringLiteral("000");
        // The parts add up to 3 + 5 + 11 + 1 = 20 columns. The check digit is computed over the
        // two-digit wallet and the number, not over the prefix, so it depends on the wallet even
        // when "000" is written in front.
        return prefixo + u"00000"_s + F(digitos, 11) +
               DigitoNossoNumero240(F(Digitos(c.Carteira.Carteira), 2) + F(Digitos(t.NossoNum.left(11)), 11));
    }
    case TNossoNumero240::Sicoob: {
        // The instalment comes from the last two characters of the document: "123-4" gives 4,
        // written "04". An ending without digits counts as instalment 1.
        const QString parcela = Digitos(t.Documento.right(2));
        return Z(digitos, 10) +
               Z(parcela.isEmpty() ? QStringLiteral("1") : QString::number(parcela.toInt()), 2) + u"014"_s +
               Brancos(5);
    }
    case TNossoNumero240::DezZeros:
        return Z(digitos, 10) + Zeros(10);
    }
    return Brancos(20);
}

} // namespace

QString DigitoAgenciaContaItau(const TCarteiraRemessa &carteira)
{
    // For branch "1234" and account "12345-6" the digit is computed over "123412345"; the
    // account's own check digit stays out.
    return shared::DigitoModulo10(Digitos(carteira.Agencia) + Digitos(carteira.Conta).left(5));
}

QString CampoMulta(const TCarteiraRemessa &carteira)
{
    if (carteira.Multa.isZero())
        return Zeros(12);
    // raw() counts ten-thousandths: 2.00 has a raw value of 20000, and dividing by 100 leaves 200.
    return Z(QString::number(carteira.Multa.rounded(2).raw() / 100), 12);
}

qint64 Centavos(Currency valor)
{
    // Rounding must come before the integer division, which would simply drop the third and fourth
    // decimals: 1.999 gives 200 cents, not 199.
    return valor.rounded(2).raw() / 100;
}

QString HeaderArquivo240(TContextoCnab240 &c)
{
    ++c.Estado.ContadorArquivo;
    const TCarteiraRemessa &w = c.Carteira;
    const TPerfilCnab240 &p = c.Perfil;
    const QString cnpj = Digitos(c.Emitente.Cnpj);
    TRegistroFixo r = Moldura240(Banco(c), u"0000"_s, u"0"_s);
    // These entries hold the columns that vary by bank. Each pair is a 1-based position and a
    // width, so {33, 20} covers columns 33 to 52 and the account block starts at 53.
    std::vector<TDiferenca240> diferencas{
        {{19, 14}, p.CnpjComZeros ? Z(cnpj, 14) : R(cnpj, 14)},
        {{33, 20}, Convenio(p.ConvenioArquivo, w)},
    };
    // Each case covers columns 53 to 72 without a gap: 5 + 1 + 13 + 1, for Itau 5 + 1 + 12 + 1 +
    // 1, for BB and Sicoob 6 + 13 + 1. A new case must add up to the same 20.
    switch (p.ContaCabecalho) {
    case TContaCabecalho::Padrao:
        diferencas.insert(diferencas.end(),
                          {{{53, 5}, AgenciaSemDigito(w)},
                           {{58, 1}, p.DigitoAgenciaArquivo ? UltimoCaractere(w.Agencia) : u" "_s},
                           {{59, 13}, ContaTreze(w)},
                           {{72, 1}, DigitoTraco(c)}});
        break;
    case TContaCabecalho::AgenciaInteira:
        diferencas.insert(diferencas.end(), {{{53, 5}, Z(Digitos(w.Agencia), 5)},
                                             {{58, 1}, u" "_s},
                                             {{59, 13}, ContaTreze(w)},
                                             {{72, 1}, DigitoTraco(c)}});
        break;
    case TContaCabecalho::Itau:
        diferencas.insert(diferencas.end(), {{{53, 5}, u"0"_s + Z(Digitos(w.Agencia), 4)},
                                             {{58, 1}, u" "_s},
                                             {{59, 12}, Zeros(7) + F(Digitos(w.Conta).left(5), 5)},
                                             {{71, 1}, u" "_s},
                                             {{72, 1}, DigitoAgenciaContaItau(w)}});
        break;
    case TContaCabecalho::BB:
        diferencas.insert(diferencas.end(),
                          {{{53, 6}, AgenciaBB(w)}, {{59, 13}, ContaBB(w)}, {{72, 1}, u" "_s}});
        break;
    case TContaCabecalho::Sicoob:
        diferencas.insert(
            diferencas.end(),
            {{{53, 6}, Z(Digitos(w.Agencia), 6)}, {{59, 13}, ContaTreze(w)}, {{72, 1}, u"0"_s}});
        break;
    }
    diferencas.push_back({{167, 5}, QString::fromUtf16(p.Densidade)});
    if (p.ZerosReservaArquivo)
        diferencas.push_back({{212, 29}, Brancos(14) + u"000"_s});
    CorpoPadrao240(r, TRegistro240::HeaderArquivo, diferencas, [&](const TCampoPadrao240 &campo) {
        switch (campo.Dado) {
        case TDado240::InscricaoCedente:
            return c.Estado.TipoInscricaoEmpresa;
        case TDado240::NomeCedente:
            return L(shared::NormalizaTextoArquivo(c.Emitente.Nome), 30);
        case TDado240::NomeBanco:
            return L(QString::fromUtf16(p.NomeBanco), 30);
        case TDado240::Agora:
            // Date and time share the kind Agora; the width tells them apart, six columns for
            // HHmmss and otherwise ddMMyyyy.
            return campo.Tamanho == 6 ? c.Estado.HoraServidor.toString(u"HHmmss"_s)
                                      : Data8(c.Estado.DataServidor);
        case TDado240::NumeroRemessa:
            // The file takes the number after the stored one: 41 gives "000042". The wallet is not
            // changed here, and the batch header adds 1 again, so both agree only while NumRemessa
            // stays the same between the two calls.
            return F(w.NumRemessa + 1, 6);
        case TDado240::VersaoArquivo:
            return QString::fromUtf16(p.VersaoArquivo);
        default:
            return Vazio240(campo);
        }
    });
    return r.linha();
}

QString HeaderLote240(TContextoCnab240 &c)
{
    ++c.Estado.ContadorLote;
    ++c.Estado.ContadorArquivo;
    const TCarteiraRemessa &w = c.Carteira;
    const TPerfilCnab240 &p = c.Perfil;
    TRegistroFixo r = MolduraHeaderLote240(Banco(c));
    std::vector<TDiferenca240> diferencas{
        {{12, 2}, QString::fromUtf16(p.ServicoLote)},
        {{34, 20}, Convenio(p.ConvenioLote, w)},
    };
    // The account block is that of the file header moved one column on, 54 to 73. Transmissao uses
    // all 20 columns as a single field.
    switch (p.ContaLote) {
    case TContaTitulo::Transmissao:
        diferencas.push_back({{54, 20}, L(F(Digitos(w.CodTransmissao), 15), 20)});
        break;
    case TContaTitulo::Inteira:
        diferencas.insert(diferencas.end(), {{{54, 5}, Z(Digitos(w.Agencia), 5)},
                                             {{59, 1}, u" "_s},
                                             {{60, 13}, ContaTreze(w)},
                                             {{73, 1}, DigitoTraco(c)}});
        break;
    case TContaTitulo::Itau:
        diferencas.insert(diferencas.end(), {{{54, 5}, Z(Digitos(w.Agencia), 5)},
                                             {{59, 1}, u" "_s},
                                             {{60, 13}, Zeros(7) + F(Digitos(w.Conta).left(5), 5) + u' '},
                                             {{73, 1}, DigitoAgenciaContaItau(w)}});
        break;
    // The two differ only in the account: ContaBB keeps a final X, which ContaTreze would drop.
    case TContaTitulo::Padrao:
    case TContaTitulo::BB:
        diferencas.insert(diferencas.end(),
                          {{{54, 5}, AgenciaSemDigito(w)},
                           {{59, 1}, UltimoCaractere(w.Agencia).toUpper()},
                           {{60, 13}, p.ContaLote == TContaTitulo::BB ? ContaBB(w) : ContaTreze(w)},
                           {{73, 1}, DigitoTraco(c)}});
        break;
    }
    switch (p.DataCredito) {
    // Zeros adds no entry and leaves columns 200 to 207 to the shared layout; the other two cases
    // replace them.
    case TDataCredito::Zeros:
        break;
    case TDataCredito::DataServidor:
        diferencas.push_back({{200, 8}, Data8(c.Estado.DataServidor)});
        break;
    case TDataCredito::Brancos:
        diferencas.push_back({{200, 8}, Brancos(8)});
        break;
    }
    CorpoPadrao240(r, TRegistro240::HeaderLote, diferencas, [&](const TCampoPadrao240 &campo) {
        switch (campo.Dado) {
        case TDado240::VersaoLote:
            return QString::fromUtf16(p.VersaoLote);
        case TDado240::InscricaoCedente:
            return c.Estado.TipoInscricaoEmpresa;
        case TDado240::CnpjCpfCedente:
            return Z(Digitos(c.Emitente.Cnpj), 15);
        case TDado240::NomeCedente:
            return L(shared::NormalizaTextoArquivo(c.Emitente.Nome), 30);
        case TDado240::NumeroRemessa:
            return F(w.NumRemessa + 1, 8);
        case TDado240::Agora:
            return Data8(c.Estado.DataServidor);
        default:
            return Vazio240(campo);
        }
    });
    return r.linha();
}

QString SegmentoP(TContextoCnab240 &c, const TTituloRemessa &t)
{
    const TCarteiraRemessa &w = c.Carteira;
    const TPerfilCnab240 &p = c.Perfil;
    // The sequence number is read here, not advanced; if the caller has not moved the counters,
    // this segment repeats the previous number.
    TRegistroFixo r = Segmento(c, u"P"_s, c.Estado.CodigoMovimento);
    std::vector<TDiferenca240> diferencas;
    switch (p.ContaP) {
    case TContaTitulo::BB:
        // A dash in the branch decides the form of both values. "1234-5" and "12345-X" give
        // "01234", "5", "000000012345" and "X"; without that dash both are written whole and the
        // digit columns stay blank.
        if (w.Agencia.contains(u'-'))
            diferencas = {{{18, 5}, Z(w.Agencia.section(u'-', 0, 0), 5)},
                          {{23, 1}, w.Agencia.right(1).toUpper()},
                          {{24, 12}, Z(w.Conta.section(u'-', 0, 0), 12)},
                          {{36, 1}, L(w.Conta.section(u'-', 1), 1)},
                          {{37, 1}, u" "_s}};
        else
            diferencas = {{{18, 5}, Z(w.Agencia, 5)},
                          {{23, 1}, u" "_s},
                          {{24, 12}, Z(w.Conta, 12)},
                          {{36, 2}, Brancos(2)}};
        break;
    case TContaTitulo::Inteira:
        diferencas = {{{18, 5}, Z(Digitos(w.Agencia), 5)},
                      {{23, 1}, u" "_s},
                      {{24, 13}, ContaTreze(w)},
                      {{37, 1}, u" "_s}};
        break;
    case TContaTitulo::Itau:
        diferencas = {{{18, 5}, Z(Digitos(w.Agencia), 5)},
                      {{23, 1}, u" "_s},
                      {{24, 12}, Zeros(7) + F(Digitos(w.Conta).left(5), 5)},
                      {{36, 1}, u" "_s},
                      {{37, 1}, DigitoAgenciaContaItau(w)}};
        break;
    case TContaTitulo::Padrao:
    case TContaTitulo::Transmissao:
        diferencas = {{{18, 5}, AgenciaSemDigito(w)},
                      {{23, 1}, UltimoCaractere(w.Agencia).toUpper()},
                      {{24, 13}, ContaTreze(w)},
                      {{37, 1}, u" "_s}};
        break;
    }
    // Profiles with CodigoCarteiraZero keep "0". The others take the first character of TipoCart
    // when it is a digit, and "1" when the type is empty or starts with anything else.
    QString codigoCarteira = u"0"_s;
    if (!p.CodigoCarteiraZero) {
        const QString tipo = w.TipoCart.trimmed();
        codigoCarteira = !tipo.isEmpty() && tipo[0].isDigit() ? tipo.left(1) : u"1"_s;
    }
    const bool semSinais = p.Mensagem == TLinhaMensagem::SemSinais;
    const bool comJuros = w.Juros > Currency(0);
    // A fixed code in the profile wins over the wallet. Otherwise interest of type "D" takes the
    // profile's daily code, other types take "2", and a wallet without interest takes
    // CodigoSemJuros.
    QString codigoJuros = QString::fromUtf16(p.CodigoJurosFixo);
    if (codigoJuros.isEmpty())
        codigoJuros = comJuros ? (w.JurosTipo == u"D"_s ? QString::fromUtf16(p.CodigoJurosDiario) : u"2"_s)
                               : QString::fromUtf16(p.CodigoSemJuros);
    // The amount field multiplies this by 30, turning a daily value into a monthly one, unless the
    // type is "M" or the profile sets JurosSemMultiplicar. Daily interest of 0.10 has a raw value
    // of 1000, so 10 here and 300 in the field.
    const qint64 jurosCem = w.Juros.raw() / 100; // JUROS x 100
    diferencas.insert(
        diferencas.end(),
        {{{38, 20}, NossoNumero(c, t)},
         {{58, 1}, codigoCarteira},
         {{59, 1}, QString::fromUtf16(p.FormaCadastro)},
         {{60, 1}, QString::fromUtf16(p.TipoDocumento)},
         {{61, 1}, QString::fromUtf16(p.EmissaoBoleto)},
         {{106, 1}, QString::fromUtf16(p.Posicao106)},
         {{107, 2}, L(w.Especie.left(2), 2)},
         {{118, 1}, codigoJuros},
         {{119, 8}, DataEncargo(p.DataJuros, t.DtVencto, w.JuroMultaAposVcto, !w.Juros.isZero())},
         {{127, 15},
          Z(QString::number(p.JurosSemMultiplicar || w.JurosTipo == u"M"_s ? jurosCem : jurosCem * 30), 15)},
         {{142, 1}, u"0"_s}});
    // NegativarDias takes precedence over protest: from 1 day on, columns 221 to 223 carry its
    // code and days, and ProtestoDias is not read.
    if (w.NegativarDias >= 1) {
        diferencas.insert(diferencas.end(), {{{221, 1}, QString::fromUtf16(p.CodigoNegativar)},
                                             {{222, 2}, F(w.NegativarDias, 2)}});
    } else {
        // A missing value counts as 0. Without ProtestoDaCarteira, 0 days give "3" and "00", and 5
        // days give "1" and "05".
        const int dias = w.ProtestoDias.value_or(0);
        diferencas.insert(
            diferencas.end(),
            {{{221, 1}, p.ProtestoDaCarteira ? L(w.CodProtesto, 1) : (dias == 0 ? u"3"_s : u"1"_s)},
             {{222, 2}, dias < 3 ? u"00"_s : F(dias, 2)}});
    }
    diferencas.insert(diferencas.end(), {{{224, 1}, QString::fromUtf16(p.CodigoBaixa)},
                                         {{225, 3}, QString::fromUtf16(p.DiasBaixa)},
                                         {{228, 2}, QString::fromUtf16(p.Moeda)},
                                         {{230, 10}, QString::fromUtf16(p.Contrato)},
                                         {{240, 1}, QString::fromUtf16(p.Posicao240)}});
    CorpoPadrao240(r, TRegistro240::SegmentoP, diferencas, [&](const TCampoPadrao240 &campo) {
        switch (campo.Dado) {
        case TDado240::Distribuicao:
            return QString::fromUtf16(p.Distribuicao);
        case TDado240::NumeroDocumento:
            return L(semSinais ? shared::NormalizaTextoArquivoSemSinais(t.Documento)
                               : shared::NormalizaTextoArquivo(t.Documento),
                     15);
        case TDado240::Vencimento:
            return Data8(t.DtVencto);
        case TDado240::ValorDocumento:
            return Z(QString::number(Centavos(t.Valor)), 15);
        case TDado240::Aceite:
            return w.Aceite == u"S"_s ? u"A"_s : u"N"_s;
        case TDado240::DataDocumento:
            return Data8(t.DtEmissao);
        // Without SemSinais the document is written as stored with zeros in front, and a longer
        // one keeps its last 25 characters.
        case TDado240::SeuNumero:
            return semSinais ? L(shared::NormalizaTextoArquivoSemSinais(t.Documento), 25)
                             : Z(t.Documento, 25);
        default: // no discount, IOF or rebate
            return Vazio240(campo);
        }
    });
    return r.linha();
}

QString SegmentoQ(TContextoCnab240 &c, const TSacadoRemessa &s)
{
    const TPerfilCnab240 &p = c.Perfil;
    QString numero = s.EndNumero;
    QString complemento = s.EndComple;
    // Line breaks are removed from the copies before the address is joined, and nothing takes
    // their place: "12", a break and "B" become "12B".
    if (p.TiraQuebrasLinha) {
        numero.remove(u'\n').remove(u'\r');
        complemento.remove(u'\n').remove(u'\r');
    }
    TRegistroFixo r = Segmento(c, u"Q"_s, p.MovimentoNoQ ? c.Estado.CodigoMovimento : u"01"_s);
    // The address is joined as type, street, number and complement and then cut at 40 columns, so
    // a long one loses its complement first.
    SacadoSegmentoQ240(r, {c.Estado.TipoInscricaoSacado, Z(Digitos(s.CpfCnpj), 15),
                           L(shared::NormalizaTextoArquivo(s.Nome), 40),
                           L(shared::NormalizaTextoArquivo(s.EndTipo + u' ' + s.EndLograd + u' ' + numero +
                                                           u' ' + complemento),
                             40),
                           L(shared::NormalizaTextoArquivo(s.EndBairro), 15), Z(Digitos(s.EndCep), 8),
                           L(shared::NormalizaTextoArquivo(s.Cidade), 15), L(s.Uf, 2)});
    AvalistaSegmentoQ240(r, {p.AvalistaEmpresa ? c.Estado.TipoInscricaoEmpresa : u"0"_s,
                             p.AvalistaEmpresa ? Z(Digitos(c.Emitente.Cnpj), 15) : Zeros(15), QString(),
                             u"000"_s, QString()});
    return r.linha();
}

std::array<QString, 5> LinhasInstrucaoTitulo(const TCarteiraRemessa &w, const TTituloRemessa &t)
{
    auto valor = [](Currency v) {
        // The remainder is padded to two digits: 5 cents give "0,05" and 12345 cents give
        // "123,45".
        const qint64 centavos = Centavos(v);
        return QStringLiteral("%1,%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QChar(u'0'));
    };
    auto troca = [](const QString &linha, const QString &marcador, const QString &valorTexto) {
        if (!linha.contains(marcador))
            return linha;
        return linha.left(linha.indexOf(u'<')) + valorTexto + linha.mid(linha.indexOf(u'>') + 1);
    };
    std::array<QString, 5> linhas = w.LinhasInstrucao;
    // Multa and Juros are percentages of the title's value: 200.00 with a fine of 2 turns
    // "Multa:<Multa>" into "Multa: R$ 4,00".
    linhas[0] = troca(linhas[0], u"<Multa>"_s, u" R$ "_s + valor(t.Valor * w.Multa / Currency(100)));
    linhas[1] = troca(linhas[1], u"<Juro>"_s, u" R$ "_s + valor(t.Valor * w.Juros / Currency(100)));
    // The date is one day past the protest days: a title due on 10/03 with 5 days gives 16/03, and
    // with no days stored 11/03.
    linhas[2] = troca(linhas[2], u"<DataP>"_s,
                      u" "_s + t.DtVencto.addDays(w.ProtestoDias.value_or(0) + 1).toString(u"dd/MM/yyyy"_s));
    return linhas;
}

QString SegmentoR(TContextoCnab240 &c, const TTituloRemessa &t)
{
    c.Estado.avancaContadores();
    const TCarteiraRemessa &w = c.Carteira;
    const TPerfilCnab240 &p = c.Perfil;
    // Overwritten for each title, so segment S must be written after this title's R and before the
    // next one; otherwise it prints another title's lines.
    c.Estado.LinhasTitulo = LinhasInstrucaoTitulo(w, t);
    const bool comMulta = !w.Multa.isZero();
    TRegistroFixo r = Segmento(c, u"R"_s, c.Estado.CodigoMovimento);
    // The fine is read from Estado.CampoMulta, which must already hold its twelve digits.
    // MultaSemUltimoDigito drops the last one and adds a zero in front: "000000000200" becomes
    // "000000000000020" instead of "000000000000200".
    std::vector<TDiferenca240> diferencas{
        {{66, 1}, QString::fromUtf16(comMulta ? p.CodigoMulta : p.CodigoSemMulta)},
        {{67, 8}, DataEncargo(p.DataMulta, t.DtVencto, w.JuroMultaAposVcto, comMulta)},
        {{75, 15},
         p.MultaSemUltimoDigito ? u"0000"_s + c.Estado.CampoMulta.left(11) : u"000"_s + c.Estado.CampoMulta},
    };
    // One flag governs these four fields and column 231 together; without it that column holds "0"
    // and the four are left to the shared layout.
    if (p.DebitoEmBrancos) {
        for (const TCampoFixo campo : {TCampoFixo{200, 8}, {208, 3}, {211, 5}, {217, 12}})
            diferencas.push_back({campo, Brancos(campo.Tamanho)});
    }
    diferencas.push_back({{231, 1}, p.DebitoEmBrancos ? u" "_s : u"0"_s});
    CorpoPadrao240(r, TRegistro240::SegmentoR, diferencas, [&](const TCampoPadrao240 &campo) {
        switch (campo.Dado) {
        case TDado240::Mensagem1:
            return Mensagem(p.Mensagem, c.Estado.LinhasTitulo[0], true);
        case TDado240::Mensagem2:
            return p.SemLinha2R ? Brancos(40) : Mensagem(p.Mensagem, c.Estado.LinhasTitulo[1], true);
        default:
            return Vazio240(campo);
        }
    });
    return r.linha();
}

std::optional<QString> SegmentoS(TContextoCnab240 &c)
{
    const TCarteiraRemessa &w = c.Carteira;
    // Tested before the counters move, so a skipped segment uses up no sequence number. The test
    // reads the wallet's lines, but the text written below is what segment R stored.
    if (!c.Estado.GeraSegmentoS || !c.Perfil.GeraSegmentoS ||
        (w.LinhasInstrucao[0].isEmpty() && w.LinhasInstrucao[4].isEmpty()))
        return std::nullopt;
    c.Estado.avancaContadores();
    TRegistroFixo r = Segmento(c, u"S"_s, c.Estado.CodigoMovimento);
    std::array<QString, 5> linhas;
    for (std::size_t i = 0; i < linhas.size(); ++i)
        linhas[i] = Mensagem(c.Perfil.Mensagem, c.Estado.LinhasTitulo[i], false);
    CorpoSegmentoS240(r, QString::fromUtf16(c.Perfil.TipoImpressao), linhas);
    return r.linha();
}

QString TrailerLote240(TContextoCnab240 &c)
{
    ++c.Estado.ContadorLote;
    ++c.Estado.ContadorArquivo;
    const bool semTotais = c.Perfil.TrailerSemTotais;
    TRegistroFixo r = Moldura240(Banco(c), u"0001"_s, u"5"_s);
    // ContadorLote was advanced above, so the line count includes this trailer. TrailerSemTotais
    // zeroes the title count and the sum but not the line count; a total of 1500.00 is written as
    // 150000 behind zeros.
    const TDiferenca240 diferencas[] = {
        {{18, 6}, Z(QString::number(c.Estado.ContadorLote), 6)},
        {{24, 6}, semTotais ? Zeros(6) : Z(QString::number(c.Estado.QuantidadeTitulos), 6)},
        {{30, 17}, semTotais ? Zeros(17) : Z(QString::number(Centavos(c.Estado.TotalLote)), 17)},
        {{116, 125}, L(QString::fromUtf16(c.Perfil.Posicao116), 8)},
    };
    CorpoPadrao240(r, TRegistro240::TrailerLote, diferencas, Vazio240);
    return r.linha();
}

QString TrailerArquivo240(TContextoCnab240 &c)
{
    // Advanced before it is written, so the total includes this last line; a record that skipped
    // its own count would make the total too small.
    ++c.Estado.ContadorArquivo;
    TRegistroFixo r = Moldura240(Banco(c), u"9999"_s, u"9"_s);
    const TDiferenca240 diferencas[] = {{{24, 6}, Z(QString::number(c.Estado.ContadorArquivo), 6)}};
    CorpoPadrao240(r, TRegistro240::TrailerArquivo, diferencas, Vazio240);
    return r.linha();
}

} // namespace tavil::backoffice::bankfiles
