#include "backoffice/finance/banks/febraban240.h"

#include <stdexcept>
#include <string>

namespace tavil::backoffice::bankfiles {

using namespace Qt::StringLiterals;

namespace {

constexpr TCampoPadrao240 kSegmentoP[] = {
    {18, 5, TTipoFixo::Texto, nullptr, TDado240::Agencia5},       // the account's agency
    {23, 1, TTipoFixo::Texto},                                    // its digit
    {24, 12, TTipoFixo::Texto, nullptr, TDado240::ContaGuardada}, // the account
    {36, 1, TTipoFixo::Texto, nullptr, TDado240::ContaDigito},    // its digit
    {37, 1, TTipoFixo::Texto},                                    // the agency and account digit
    {38, 20, TTipoFixo::Texto},                                   // the nosso número: the bank's own
    {58, 1, TTipoFixo::Texto},                                    // the wallet
    {59, 1, TTipoFixo::Texto, u"1"},                              // registered
    {60, 1, TTipoFixo::Texto},                                    // the document kind
    {61, 1, TTipoFixo::Texto},                                    // who issues the boleto
    {62, 1, TTipoFixo::Texto, nullptr, TDado240::Distribuicao},   // who delivers it
    {63, 15, TTipoFixo::Texto, nullptr, TDado240::NumeroDocumento},
    {78, 8, TTipoFixo::Data, u"ddmmyyyy", TDado240::Vencimento},
    {86, 15, TTipoFixo::Valor, nullptr, TDado240::ValorDocumento},
    {101, 5, TTipoFixo::Texto, u"00000"}, // the collecting agency
    {106, 1, TTipoFixo::Texto},           // its digit
    {107, 2, TTipoFixo::Texto},           // the title's kind
    {109, 1, TTipoFixo::Texto, nullptr, TDado240::Aceite},
    {110, 8, TTipoFixo::Data, u"ddmmyyyy", TDado240::DataDocumento},
    {118, 1, TTipoFixo::Texto}, // interest: code, date, amount
    {119, 8, TTipoFixo::Numero},
    {127, 15, TTipoFixo::Numero},
    {142, 1, TTipoFixo::Texto}, // discount: code, date, amount
    {143, 8, TTipoFixo::Numero},
    {151, 15, TTipoFixo::Valor, nullptr, TDado240::ValorDesconto},
    {166, 15, TTipoFixo::Valor, nullptr, TDado240::ValorIOF},
    {181, 15, TTipoFixo::Valor, nullptr, TDado240::ValorAbatimento},
    {196, 25, TTipoFixo::Texto, nullptr, TDado240::SeuNumero},
    {221, 1, TTipoFixo::Texto}, // protest: code, days
    {222, 2, TTipoFixo::Numero},
    {224, 1, TTipoFixo::Texto}, // write-off: code, days
    {225, 3, TTipoFixo::Numero},
    {228, 2, TTipoFixo::Texto, u"09"}, // the currency: real
    {230, 10, TTipoFixo::Numero},      // the credit contract
    {240, 1, TTipoFixo::Texto},
};

constexpr TCampoPadrao240 kSegmentoR[] = {
    {18, 1, TTipoFixo::Texto, u"0"}, // second discount: code, date, amount
    {19, 8, TTipoFixo::Numero},
    {27, 15, TTipoFixo::Numero},
    {42, 1, TTipoFixo::Texto, u"0"}, // third discount
    {43, 8, TTipoFixo::Numero},
    {51, 15, TTipoFixo::Numero},
    {66, 1, TTipoFixo::Texto}, // fine: code, date, amount
    {67, 8, TTipoFixo::Numero},
    {75, 15, TTipoFixo::Numero},
    {90, 10, TTipoFixo::Texto}, // information to the payer
    {100, 40, TTipoFixo::Texto, nullptr, TDado240::Mensagem1},
    {140, 40, TTipoFixo::Texto, nullptr, TDado240::Mensagem2},
    {180, 20, TTipoFixo::Texto},
    {200, 8, TTipoFixo::Numero}, // the payer's debit account
    {208, 3, TTipoFixo::Numero},
    {211, 5, TTipoFixo::Numero},
    {216, 1, TTipoFixo::Texto},
    {217, 12, TTipoFixo::Numero},
    {229, 1, TTipoFixo::Texto},
    {230, 1, TTipoFixo::Texto},
    {231, 1, TTipoFixo::Texto},
    {232, 9, TTipoFixo::Texto},
};

constexpr TCampoPadrao240 kTrailerLote[] = {
    {18, 6, TTipoFixo::Numero},                              // the batch's records
    {24, 6, TTipoFixo::Numero},                              // simple collection: titles, total
    {30, 17, TTipoFixo::Numero}, {47, 6, TTipoFixo::Numero}, // bound collection
    {53, 17, TTipoFixo::Numero}, {70, 6, TTipoFixo::Numero}, // pledged collection
    {76, 17, TTipoFixo::Numero}, {93, 6, TTipoFixo::Numero}, // discounted collection
    {99, 17, TTipoFixo::Numero}, {116, 125, TTipoFixo::Texto},
};

constexpr TCampoPadrao240 kTrailerArquivo[] = {
    {18, 6, TTipoFixo::Texto, u"000001"}, // one batch
    {24, 6, TTipoFixo::Numero},           // the file's records
    {30, 6, TTipoFixo::Numero},           // accounts to reconcile
    {36, 205, TTipoFixo::Texto},
};

constexpr TCampoPadrao240 kHeaderArquivo[] = {
    {18, 1, TTipoFixo::Texto, nullptr, TDado240::InscricaoCedente},
    {19, 14, TTipoFixo::Numero, nullptr, TDado240::CnpjCpfCedente},
    {33, 20, TTipoFixo::Texto}, // the agreement
    {53, 5, TTipoFixo::Texto, nullptr, TDado240::Agencia5},
    {58, 1, TTipoFixo::Texto},
    {59, 12, TTipoFixo::Numero, nullptr, TDado240::Conta},
    {71, 1, TTipoFixo::Texto},
    {72, 1, TTipoFixo::Texto},
    {73, 30, TTipoFixo::Texto, nullptr, TDado240::NomeCedente},
    {103, 30, TTipoFixo::Texto, nullptr, TDado240::NomeBanco},
    {133, 10, TTipoFixo::Texto},
    {143, 1, TTipoFixo::Texto, u"1", TDado240::CodigoArquivo}, // a remittance
    {144, 8, TTipoFixo::Data, u"ddmmyyyy", TDado240::Agora},
    {152, 6, TTipoFixo::Data, u"hhnnss", TDado240::Agora},
    {158, 6, TTipoFixo::Numero, nullptr, TDado240::NumeroRemessa},
    {164, 3, TTipoFixo::Numero, nullptr, TDado240::VersaoArquivo},
    {167, 5, TTipoFixo::Texto, u"00000"}, // the recording density
    {172, 20, TTipoFixo::Texto},          // reserved to the bank
    {192, 20, TTipoFixo::Texto},          // reserved to the company
    {212, 29, TTipoFixo::Texto},
};

constexpr TCampoPadrao240 kHeaderLote[] = {
    {9, 1, TTipoFixo::Texto, u"R"},   // a remittance
    {10, 2, TTipoFixo::Texto, u"01"}, // of collection
    {12, 2, TTipoFixo::Texto},
    {14, 3, TTipoFixo::Numero, nullptr, TDado240::VersaoLote},
    {17, 1, TTipoFixo::Texto},
    {18, 1, TTipoFixo::Texto, nullptr, TDado240::InscricaoCedente},
    {19, 15, TTipoFixo::Numero, nullptr, TDado240::CnpjCpfCedente},
    {34, 20, TTipoFixo::Texto},
    {54, 5, TTipoFixo::Texto, nullptr, TDado240::Agencia5},
    {59, 1, TTipoFixo::Texto},
    {60, 12, TTipoFixo::Numero, nullptr, TDado240::Conta},
    {72, 1, TTipoFixo::Texto},
    {73, 1, TTipoFixo::Texto},
    {74, 30, TTipoFixo::Texto, nullptr, TDado240::NomeCedente},
    {104, 80, TTipoFixo::Texto}, // the two messages
    {184, 8, TTipoFixo::Numero, nullptr, TDado240::NumeroRemessa},
    {192, 8, TTipoFixo::Data, u"ddmmyyyy", TDado240::Agora},
    {200, 8, TTipoFixo::Numero}, // the credit date
    {208, 33, TTipoFixo::Texto},
};

// A return's title: where it is kept, its numbers, due date and amount, who collected it, the company's
// identification, the payer, the fee and the reasons of the movement.
constexpr TCampoPadrao240 kSegmentoT[] = {
    {18, 5, TTipoFixo::Numero}, // the account's agency, its digit, the account, its digit, both digits
    {23, 1, TTipoFixo::Texto},
    {24, 12, TTipoFixo::Numero},
    {36, 1, TTipoFixo::Texto},
    {37, 1, TTipoFixo::Texto},
    {38, 20, TTipoFixo::Texto, nullptr, TDado240::NossoNumero}, // each bank lays its number out here
    {58, 1, TTipoFixo::Numero},                                 // the wallet
    {59, 15, TTipoFixo::Texto, nullptr, TDado240::NumeroDocumento},
    {74, 8, TTipoFixo::Data, u"ddmmyyyy", TDado240::Vencimento},
    {82, 15, TTipoFixo::Valor, nullptr, TDado240::ValorDocumento},
    {97, 3, TTipoFixo::Numero}, // the collecting bank, its agency and digit
    {100, 5, TTipoFixo::Numero},
    {105, 1, TTipoFixo::Texto},
    {106, 25, TTipoFixo::Texto, nullptr, TDado240::SeuNumero},
    {131, 2, TTipoFixo::Numero}, // the currency
    {133, 1, TTipoFixo::Numero}, // the payer: inscription kind, document, name
    {134, 15, TTipoFixo::Numero},
    {149, 40, TTipoFixo::Texto},
    {189, 10, TTipoFixo::Numero}, // the credit contract
    {199, 15, TTipoFixo::Valor},  // the fee
    {214, 10, TTipoFixo::Texto, nullptr, TDado240::MotivosOcorrencia},
    {224, 17, TTipoFixo::Texto},
};

// A return's amounts and dates: charges, discount, rebate, IOF, paid, net, other expenses and credits, the
// movement's date and the credit's, the payer's movement, the correspondent bank.
constexpr TCampoPadrao240 kSegmentoU[] = {
    {18, 15, TTipoFixo::Valor}, // interest, fine and charges
    {33, 15, TTipoFixo::Valor, nullptr, TDado240::ValorDesconto},
    {48, 15, TTipoFixo::Valor, nullptr, TDado240::ValorAbatimento},
    {63, 15, TTipoFixo::Valor, nullptr, TDado240::ValorIOF},
    {78, 15, TTipoFixo::Valor, nullptr, TDado240::ValorPago},
    {93, 15, TTipoFixo::Valor, nullptr, TDado240::ValorLiquido},
    {108, 15, TTipoFixo::Valor}, // other expenses, other credits
    {123, 15, TTipoFixo::Valor},
    {138, 8, TTipoFixo::Data, u"ddmmyyyy", TDado240::DataOcorrencia},
    {146, 8, TTipoFixo::Data, u"ddmmyyyy"}, // the credit's date
    {154, 4, TTipoFixo::Texto},             // the payer's movement: code, date, amount, complement
    {158, 8, TTipoFixo::Data, u"ddmmyyyy"},
    {166, 15, TTipoFixo::Valor},
    {181, 30, TTipoFixo::Texto},
    {211, 3, TTipoFixo::Numero}, // the correspondent bank and the number there
    {214, 20, TTipoFixo::Texto},
    {234, 7, TTipoFixo::Texto},
};

} // namespace

std::span<const TCampoPadrao240> Padrao240(TRegistro240 registro)
{
    switch (registro) {
    case TRegistro240::SegmentoP:
        return kSegmentoP;
    case TRegistro240::SegmentoR:
        return kSegmentoR;
    case TRegistro240::TrailerLote:
        return kTrailerLote;
    case TRegistro240::TrailerArquivo:
        return kTrailerArquivo;
    case TRegistro240::HeaderArquivo:
        return kHeaderArquivo;
    case TRegistro240::HeaderLote:
        return kHeaderLote;
    case TRegistro240::SegmentoT:
        return kSegmentoT;
    case TRegistro240::SegmentoU:
        return kSegmentoU;
    }
    throw std::logic_error("registro CNAB 240 sem corpo padrão");
}

TCampoFixo Campo240(TRegistro240 registro, TDado240 dado)
{
    if (const std::optional<TCampoFixo> campo = CampoPadrao(Padrao240(registro), dado))
        return *campo;
    throw std::logic_error("registro CNAB 240 sem o campo " + std::to_string(int(dado)));
}

QString VazioFixo(TTipoFixo tipo, int tamanho, const char16_t *literal)
{
    if (literal && tipo != TTipoFixo::Data)
        return L(QString::fromUtf16(literal), tamanho);
    if (tipo == TTipoFixo::Texto || tipo == TTipoFixo::TextoDireita)
        return Brancos(tamanho);
    return Zeros(tamanho);
}

QString Vazio240(const TCampoPadrao240 &campo)
{
    return VazioFixo(campo.Tipo, campo.Tamanho, campo.Literal);
}

void CorpoPadrao240(TRegistroFixo &r, TRegistro240 corpo, std::span<const TDiferenca240> diferencas,
                    const std::function<QString(const TCampoPadrao240 &)> &valor)
{
    auto proxima = diferencas.begin();
    int fim = 0; // the last position a difference covers
    for (const TCampoPadrao240 &campo : Padrao240(corpo)) {
        if (proxima != diferencas.end() && proxima->Campo.Posicao == campo.Posicao) {
            r.campo(proxima->Campo, proxima->Valor);
            fim = proxima->Campo.Fim();
            ++proxima;
        } else if (campo.Posicao > fim) {
            r.campo(campo.Posicao, campo.Tamanho, valor(campo));
        }
    }
    if (proxima != diferencas.end())
        throw std::logic_error("diferença CNAB 240 fora de um campo padrão: " +
                               std::to_string(proxima->Campo.Posicao));
}

TRegistroFixo Moldura240(QStringView banco, QStringView lote, QStringView tipo)
{
    TRegistroFixo r(240);
    r.campo(kBanco240, banco).campo(kLote240, lote).campo(kTipoRegistro240, tipo).campo(9, 9, u"");
    return r;
}

TRegistroFixo MolduraHeaderLote240(QStringView banco)
{
    TRegistroFixo r(240);
    r.campo(kBanco240, banco).campo(kLote240, u"0001").campo(kTipoRegistro240, u"1");
    return r;
}

TRegistroFixo MolduraSegmento240(QStringView banco, QStringView sequencia, QStringView letra,
                                 QStringView movimento)
{
    const auto poe = [](QStringView valor) {
        return [valor](TRegistroFixo &r, TCampoFixo c) { r.campo(c, valor); };
    };
    TRegistroFixo r(240);
    MolduraSegmento240Por(r, poe(banco), poe(sequencia), letra, poe(movimento));
    return r;
}

void SacadoSegmentoQ240(TRegistroFixo &r, const TSacado240 &s)
{
    const QString *valores[] = {&s.Inscricao, &s.Documento, &s.Nome,   &s.Endereco,
                                &s.Bairro,    &s.Cep,       &s.Cidade, &s.Uf};
    for (std::size_t i = 0; i < std::size(kSacadoQ240); ++i)
        r.campo(kSacadoQ240[i], *valores[i]);
}

void AvalistaSegmentoQ240(TRegistroFixo &r, const TAvalista240 &a)
{
    const QString *valores[] = {&a.Inscricao, &a.Documento, &a.Nome, &a.BancoCorrespondente,
                                &a.NossoNumeroCorrespondente};
    for (std::size_t i = 0; i < std::size(kAvalistaQ240); ++i)
        r.campo(kAvalistaQ240[i], *valores[i]);
    FimSegmentoQ240(r);
}

void FimSegmentoQ240(TRegistroFixo &r)
{
    r.campo(233, 8, u"");
}

void CorpoSegmentoS240(TRegistroFixo &r, const QString &tipoImpressao, const std::array<QString, 5> &linhas)
{
    r.campo(kTipoImpressaoS240, tipoImpressao);
    for (int i = 0; i < 5; ++i)
        r.campo(LinhaSegmentoS240(i), linhas[static_cast<std::size_t>(i)]);
    FimSegmentoS240(r);
}

void FimSegmentoS240(TRegistroFixo &r)
{
    r.campo(219, 22, u"");
}

} // namespace tavil::backoffice::bankfiles
