#include "backoffice/finance/boleto/engine/registros_febraban240.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "backoffice/finance/banks/febraban240.h"
#include "backoffice/finance/boleto/engine/fontes_registro.h"

namespace tavil::backoffice::boleto {

namespace {

// Where the engine takes each of FEBRABAN's standard fields from.
TFonteCampo fonte(bankfiles::TDado240 dado)
{
    switch (dado) {
    case bankfiles::TDado240::Nenhum:
        return nullptr;
    case bankfiles::TDado240::Agencia5:
        return fontes::agencia5;
    case bankfiles::TDado240::ContaGuardada:
        return fontes::contaGuardada;
    case bankfiles::TDado240::ContaDigito:
        return fontes::contaDigito;
    case bankfiles::TDado240::Distribuicao:
        return fontes::distribuicao;
    case bankfiles::TDado240::NumeroDocumento:
        return fontes::numeroDocumento;
    case bankfiles::TDado240::Vencimento:
        return fontes::vencimento;
    case bankfiles::TDado240::ValorDocumento:
        return fontes::valorDocumento;
    case bankfiles::TDado240::Aceite:
        return fontes::aceite;
    case bankfiles::TDado240::DataDocumento:
        return fontes::dataDocumento;
    case bankfiles::TDado240::ValorDesconto:
        return fontes::valorDesconto;
    case bankfiles::TDado240::ValorIOF:
        return fontes::valorIOF;
    case bankfiles::TDado240::ValorAbatimento:
        return fontes::valorAbatimento;
    case bankfiles::TDado240::SeuNumero:
        return fontes::seuNumero;
    case bankfiles::TDado240::Mensagem1:
        return fontes::mensagem1;
    case bankfiles::TDado240::Mensagem2:
        return fontes::mensagem2;
    case bankfiles::TDado240::InscricaoCedente:
        return fontes::inscricaoCedente;
    case bankfiles::TDado240::CnpjCpfCedente:
        return fontes::cnpjCpfCedente;
    case bankfiles::TDado240::Conta:
        return fontes::conta;
    case bankfiles::TDado240::NomeCedente:
        return fontes::nomeCedente;
    case bankfiles::TDado240::Agora:
        return fontes::agora;
    case bankfiles::TDado240::NumeroRemessa:
        return fontes::numeroRemessa;
    case bankfiles::TDado240::VersaoArquivo:
        return fontes::versaoArquivo;
    case bankfiles::TDado240::VersaoLote:
        return fontes::versaoLote;
    case bankfiles::TDado240::NomeBanco:
        return fontes::nomeBanco;
    case bankfiles::TDado240::CodigoArquivo: // the standard's literal
    case bankfiles::TDado240::NossoNumero:   // read from a return only
    case bankfiles::TDado240::ValorPago:
    case bankfiles::TDado240::ValorLiquido:
    case bankfiles::TDado240::DataOcorrencia:
    case bankfiles::TDado240::MotivosOcorrencia:
        return nullptr;
    }
    return nullptr;
}

std::vector<TCampoRegistro> padrao(TRegistro240 registro)
{
    std::vector<TCampoRegistro> campos;
    for (const bankfiles::TCampoPadrao240 &c : bankfiles::Padrao240(registro))
        campos.push_back({c.Posicao, c.Tamanho, c.Tipo, c.Literal, fonte(c.Dado)});
    return campos;
}

bool sobrepoe(const TCampoRegistro &a, const TCampoRegistro &b)
{
    return a.Posicao < b.Posicao + b.Tamanho && b.Posicao < a.Posicao + a.Tamanho;
}

QString banco(const TPerfilFebraban240 &perfil, const TContextoRegistro &contexto)
{
    return ValorCampo(perfil.Banco, contexto);
}

// A field of FEBRABAN's place `campo` of the kind and source given, placed in the record.
void poe(bankfiles::TRegistroFixo &r, bankfiles::TCampoFixo campo, TTipoCampo tipo, TFonteCampo fonte,
         const TContextoRegistro &contexto)
{
    MontaCampo(r, {campo.Posicao, campo.Tamanho, tipo, nullptr, fonte}, contexto);
}

// Positions 1-17 of a detail segment, written by FEBRABAN's frame: a record of 240 columns begun at the end
// of `destino`.
bankfiles::TRegistroFixo molduraSegmento(QString &destino, const TPerfilFebraban240 &perfil,
                                         const char16_t *letra, TFonteCampo sequencia,
                                         const TContextoRegistro &contexto)
{
    bankfiles::TRegistroFixo registro(destino, 240);
    bankfiles::MolduraSegmento240Por(
        registro,
        [&](bankfiles::TRegistroFixo &r, bankfiles::TCampoFixo c) {
            MontaCampo(r, {c.Posicao, c.Tamanho, perfil.Banco.Tipo, perfil.Banco.Literal, perfil.Banco.Fonte},
                       contexto);
        },
        [&](bankfiles::TRegistroFixo &r, bankfiles::TCampoFixo c) {
            poe(r, c, TTipoCampo::Numero, sequencia, contexto);
        },
        QStringView(letra),
        [&](bankfiles::TRegistroFixo &r, bankfiles::TCampoFixo c) {
            poe(r, c, TTipoCampo::Texto, perfil.Movimento, contexto);
        });
    return registro;
}

// A record written by `escreve` into a string of its own.
template <class Escreve> QString sozinho(Escreve &&escreve)
{
    QString registro;
    escreve(registro);
    return registro;
}

QString moldura0a9(const TPerfilFebraban240 &perfil, const char16_t *lote, const char16_t *tipo,
                   std::span<const TCampoRegistro> corpo, const TContextoRegistro &contexto)
{
    bankfiles::TRegistroFixo r = bankfiles::Moldura240(banco(perfil, contexto), lote, tipo);
    MontaCampos(r, corpo, contexto);
    return r.linha();
}

} // namespace

TCorpo240::TCorpo240(TRegistro240 registro, std::span<const TCampoRegistro> diferencas)
    : fCampos(diferencas.begin(), diferencas.end())
{
    for (const TCampoRegistro &campo : padrao(registro)) {
        if (std::none_of(diferencas.begin(), diferencas.end(),
                         [&](const TCampoRegistro &d) { return sobrepoe(campo, d); }))
            fCampos.push_back(campo);
    }
    std::sort(fCampos.begin(), fCampos.end(),
              [](const TCampoRegistro &a, const TCampoRegistro &b) { return a.Posicao < b.Posicao; });
    int proxima = registro == TRegistro240::HeaderLote ? 9 : 18;
    for (const TCampoRegistro &campo : fCampos) {
        if (campo.Posicao != proxima)
            throw std::logic_error("corpo CNAB 240 com lacuna ou sobreposição na posição " +
                                   std::to_string(campo.Posicao));
        proxima += campo.Tamanho;
    }
    if (proxima != 241)
        throw std::logic_error("corpo CNAB 240 que não termina na posição 240");
    // (each literal measured once, not on every record)
    for (TCampoRegistro &campo : fCampos)
        if (campo.Literal)
            campo.TamanhoLiteral = int(std::u16string_view(campo.Literal).size());
    // the runs of constants fitted once (a field without a source reads nothing of the record's context)
    auto constantes = std::make_shared<std::vector<std::u16string>>();
    struct Trecho
    {
        std::size_t inicio, fim; // fields [inicio, fim) of fCampos
    };
    std::vector<Trecho> trechos;
    for (std::size_t i = 0; i < fCampos.size();) {
        std::size_t j = i;
        while (j < fCampos.size() && !fCampos[j].Fonte)
            ++j;
        if (j - i >= 2) {
            trechos.push_back({i, j});
            const int inicio = fCampos[i].Posicao;
            const int tamanho = fCampos[j - 1].Posicao + fCampos[j - 1].Tamanho - inicio;
            bankfiles::TRegistroFixo r(tamanho, inicio);
            for (std::size_t k = i; k < j; ++k)
                MontaCampo(r, fCampos[k], TContextoRegistro());
            const QString texto = r.linha();
            constantes->emplace_back(reinterpret_cast<const char16_t *>(texto.utf16()),
                                     std::size_t(texto.size()));
        }
        i = j == i ? i + 1 : j;
    }
    std::size_t t = 0;
    for (std::size_t i = 0; i < fCampos.size();) {
        if (t < trechos.size() && trechos[t].inicio == i) {
            const TCampoRegistro &primeiro = fCampos[i];
            const std::u16string &texto = (*constantes)[t];
            fPartes.push_back({primeiro.Posicao, int(texto.size()), TTipoCampo::Texto, texto.c_str(), nullptr,
                               int(texto.size())});
            i = trechos[t++].fim;
            continue;
        }
        fPartes.push_back(fCampos[i++]);
    }
    fConstantes = std::move(constantes);
}

void Segmento240(QString &destino, const TPerfilFebraban240 &perfil, const char16_t *letra,
                 TFonteCampo sequencia, std::span<const TCampoRegistro> corpo,
                 const TContextoRegistro &contexto)
{
    bankfiles::TRegistroFixo r = molduraSegmento(destino, perfil, letra, sequencia, contexto);
    MontaCampos(r, corpo, contexto);
    r.confere();
}

QString Segmento240(const TPerfilFebraban240 &perfil, const char16_t *letra, TFonteCampo sequencia,
                    std::span<const TCampoRegistro> corpo, const TContextoRegistro &contexto)
{
    return sozinho([&](QString &s) { Segmento240(s, perfil, letra, sequencia, corpo, contexto); });
}

void SegmentoQ240(QString &destino, const TPerfilFebraban240 &perfil, TFonteCampo sequencia,
                  const TContextoRegistro &contexto)
{
    const TSacadoSegmentoQ &s = perfil.SacadoQ;
    bankfiles::TRegistroFixo r = molduraSegmento(destino, perfil, u"Q", sequencia, contexto);
    // the document as its digits, the state as it stands
    const TFonteCampo sacado[] = {s.Inscricao, fontes::cnpjCpfSacado, s.Nome, s.Endereco, s.Bairro, s.Cep,
                                  s.Cidade,    fontes::ufSacado};
    for (std::size_t i = 0; i < std::size(sacado); ++i)
        poe(r, bankfiles::kSacadoQ240[i], i == 1 ? TTipoCampo::Numero : TTipoCampo::Texto, sacado[i],
            contexto);
    const TAvalistaSegmentoQ &a = perfil.AvalistaQ;
    for (const TCampoRegistro *campo :
         {&a.Inscricao, &a.Documento, &a.Nome, &a.BancoCorrespondente, &a.NossoNumeroCorrespondente})
        MontaCampo(r, *campo, contexto);
    bankfiles::FimSegmentoQ240(r);
    r.confere();
}

QString SegmentoQ240(const TPerfilFebraban240 &perfil, TFonteCampo sequencia,
                     const TContextoRegistro &contexto)
{
    return sozinho([&](QString &s) { SegmentoQ240(s, perfil, sequencia, contexto); });
}

void SegmentoS240(QString &destino, const TPerfilFebraban240 &perfil, TFonteCampo sequencia,
                  const char16_t *tipoImpressao, const TContextoRegistro &contexto)
{
    const TFonteCampo mensagens[] = {fontes::mensagem1, fontes::mensagem2, fontes::mensagem3,
                                     fontes::mensagem4, fontes::mensagem5};
    bankfiles::TRegistroFixo r = molduraSegmento(destino, perfil, u"S", sequencia, contexto);
    r.campo(bankfiles::kTipoImpressaoS240, tipoImpressao);
    for (int i = 0; i < 5; ++i)
        poe(r, bankfiles::LinhaSegmentoS240(i), TTipoCampo::Texto, mensagens[i], contexto);
    bankfiles::FimSegmentoS240(r);
    r.confere();
}

QString SegmentoS240(const TPerfilFebraban240 &perfil, TFonteCampo sequencia, const char16_t *tipoImpressao,
                     const TContextoRegistro &contexto)
{
    return sozinho([&](QString &s) { SegmentoS240(s, perfil, sequencia, tipoImpressao, contexto); });
}

void SegmentoP240(QString &destino, const TPerfilFebraban240 &perfil, TFonteCampo sequencia,
                  const TContextoRegistro &contexto)
{
    Segmento240(destino, perfil, u"P", sequencia, perfil.SegmentoP.Partes(), contexto);
}

QString SegmentoP240(const TPerfilFebraban240 &perfil, TFonteCampo sequencia,
                     const TContextoRegistro &contexto)
{
    return Segmento240(perfil, u"P", sequencia, perfil.SegmentoP.Partes(), contexto);
}

void SegmentoR240(QString &destino, const TPerfilFebraban240 &perfil, TFonteCampo sequencia,
                  const TContextoRegistro &contexto)
{
    Segmento240(destino, perfil, u"R", sequencia, perfil.SegmentoR.Partes(), contexto);
}

QString SegmentoR240(const TPerfilFebraban240 &perfil, TFonteCampo sequencia,
                     const TContextoRegistro &contexto)
{
    return Segmento240(perfil, u"R", sequencia, perfil.SegmentoR.Partes(), contexto);
}

QString Cabecalhos240(const TPerfilFebraban240 &perfil, const TContextoRegistro &contexto)
{
    const QString arquivo = moldura0a9(perfil, u"0000", u"0", perfil.HeaderArquivo.Campos(), contexto);
    bankfiles::TRegistroFixo lote = bankfiles::MolduraHeaderLote240(banco(perfil, contexto));
    MontaCampos(lote, perfil.HeaderLote.Campos(), contexto);
    return arquivo + QStringLiteral("\r\n") + lote.linha();
}

QString Trailers240(const TPerfilFebraban240 &perfil, const TContextoRegistro &contexto)
{
    const QString lote = moldura0a9(perfil, u"0001", u"5", perfil.TrailerLote.Campos(), contexto);
    return lote + QStringLiteral("\r\n") +
           moldura0a9(perfil, u"9999", u"9", perfil.TrailerArquivo.Campos(), contexto);
}

} // namespace tavil::backoffice::boleto
