/*
 * Inline builders give the writers' tests one consistent store, wallet, title and payer, each
 * returned by value so that a test can change its own copy before handing it over. The values are
 * tied together: the wallet's fine of 2 percent on the title of 150,00 is 3,00. The fillers and
 * the fixed day and hour serve to spell out expected fixed-width columns.
 */
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include "backoffice/finance/bankfiles/cnab/remessa_dados.h"

// The rows the remittance writers' tests start from: a store registered by CNPJ, a wallet of each bank
// path, a title of 150,00 and a payer registered by CPF.
namespace tavil::test::remessa {

using backoffice::bankfiles::TCarteiraRemessa;
using backoffice::bankfiles::TEmitenteRemessa;
using backoffice::bankfiles::TSacadoRemessa;
using backoffice::bankfiles::TTituloRemessa;

inline platform::Currency reais(const char *texto)
{
    platform::Currency c;
    platform::Currency::tryParse(QString::fromUtf8(texto), &c);
    return c;
}

// n blanks, n zeros.
inline QString sp(int n)
{
    return QString(n, u' ');
}

inline QString zs(int n)
{
    return QString(n, u'0');
}

inline TEmitenteRemessa emitente()
{
    return {QStringLiteral("Loja Tavil Ltda"), QStringLiteral("12.345.678/0001-95")};
}

inline TCarteiraRemessa carteira(const char *codBanco)
{
    TCarteiraRemessa w;
    w.IdCtaCart = 1;
    w.CodBanco = QString::fromLatin1(codBanco);
    w.Nome = QStringLiteral("Banco %1 (Conta: 12345-6)").arg(w.CodBanco);
    w.Carteira = QStringLiteral("1");
    w.TipoCart = QStringLiteral("1");
    w.Cnab = QStringLiteral("240");
    w.Agencia = QStringLiteral("0718");
    w.Conta = QStringLiteral("12345-6");
    w.CodCedente = QStringLiteral("12345");
    // The last number already used, so a run that advances it writes 42.
    w.NumRemessa = 41;
    w.Juros = reais("0.10");
    w.JurosTipo = QStringLiteral("D");
    w.Multa = reais("2");
    w.Especie = QStringLiteral("DM");
    w.Aceite = QStringLiteral("N");
    // The part in angle brackets is a placeholder replaced by the fine's amount when the line is
    // written.
    w.LinhasInstrucao[0] = QStringLiteral("Após vencimento multa <Multa>");
    return w;
}

inline TTituloRemessa titulo()
{
    TTituloRemessa t;
    t.NossoNum = QStringLiteral("241000013");
    t.IdCtarec = 1;
    t.Documento = QStringLiteral("000123/01");
    t.DtVencto = QDate(2024, 5, 10);
    t.Valor = reais("150");
    t.DtEmissao = QDate(2024, 4, 10);
    t.IdCliente = 1;
    t.InvTransmit = QStringLiteral("N");
    return t;
}

inline TSacadoRemessa sacado()
{
    TSacadoRemessa s;
    s.Nome = QStringLiteral("José da Silva");
    s.Cpf = QStringLiteral("123.456.789-09");
    s.CpfCnpj = s.Cpf;
    s.EndTipo = QStringLiteral("Rua");
    s.EndLograd = QStringLiteral("das Flores");
    s.EndNumero = QStringLiteral("10");
    s.EndBairro = QStringLiteral("Centro");
    s.EndCep = QStringLiteral("89000-000");
    s.Cidade = QStringLiteral("Blumenau");
    s.Uf = QStringLiteral("SC");
    return s;
}

// The day is above 12 and hour, minute and second all differ, so swapped fields show in an
// expected row: 31122026 and 102030.
inline const QDate kDataServidor{2026, 12, 31};
inline const QTime kHoraServidor{10, 20, 30};

} // namespace tavil::test::remessa
